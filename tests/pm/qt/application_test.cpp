// The application the layer makes for the program. It draws without X shared
// memory, a choice made for its own connection to the display only: the
// programs it starts inherit the environment as it was.
#include "pm/qt/qt_fixture.h"

#include <QtGlobal>

namespace {

// Read before main, and so before the layer made the application.
const QByteArray kBefore = qgetenv("QT_XCB_NO_MITSHM");
const bool kSetBefore = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");

using Application = qttest::QtLayerTest;

TEST_F(Application, ItsDisplaySettingIsNotHandedOnToStartedPrograms) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), kSetBefore);
    EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), kBefore);
}

} // namespace
