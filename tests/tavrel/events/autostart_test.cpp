// The desktop's autostart entries on a temporary XDG tree: which of them the
// desktop starts, how an imported one is kept from starting by itself, and
// how it is given back byte for byte. And Tavrel's own login entry.
#include "events/autostart_entries.h"
#include "events/autostart_hiding.h"
#include "events/login_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets up a throwaway tree with one user folder and two system folders for autostart entries, and
// points the environment variables at it, so that the functions under test work on files the tests
// wrote. Entries are written, collected, hidden and restored, and the files are compared as raw
// bytes, because giving an entry back means leaving no trace. Variables are changed through guards
// that put the old values back when a test ends. The last tests cover the entry that starts Tavrel
// itself at login.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under a folder with its bytes, by path relative to it.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are left out, so an empty folder that stays behind makes no difference between
        // two trees.
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path());
        }
    }
    return files;
}

// Sets a variable, or removes it for nullopt, until the end of the scope. Guards on the same
// variable may be nested: they are destroyed in reverse order, so the outermost one restores the
// value from before the test.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before the change below, because setenv and unsetenv may invalidate the text that
        // getenv points to.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after a later guard had changed
    // it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Just the pointer is kept, so the name has to outlive the guard; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

class Autostart : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears what an interrupted run with the same process number may have left behind.
        fs::remove_all(root);
        fs::create_directories(user());
        fs::create_directories(system1());
        fs::create_directories(system2());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path user() const { return root / "config" / "autostart"; }
    // The variables take the parent of this folder; the code under test appends "autostart"
    // itself.
    fs::path system1() const { return root / "xdg1" / "autostart"; }
    fs::path system2() const { return root / "xdg2" / "autostart"; }

    static void Write(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the function returns.
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Entry(const std::string& name, const std::string& keys = "") {
        // The line break put in front makes the search match at the start of a line, even for the
        // first key. "TryExec=/bin/true" thus does not pass for an Exec key, and the entry still
        // gets its default Exec line.
        const std::string exec =
            ("\n" + keys).find("\nExec=") == std::string::npos ? "Exec=/bin/true\n" : "";
        return "[Desktop Entry]\nType=Application\nName=" + name + "\n" + exec + keys;
    }

    std::vector<std::string> Collected() const {
        std::vector<std::string> found;
        for (const AUTOSTARTENTRY& e : CollectAutostartEntries()) {
            // The mark tells a user's file from a system file of the same name.
            found.push_back(e.Name + (e.UserFile ? " (user)" : ""));
        }
        return found;
    }

    // Stands before the guards because home is built from it; the process number keeps test
    // programs running side by side apart.
    fs::path root = fs::temp_directory_path() / ("tavrel-autostart-" + std::to_string(::getpid()));
    ScopedVariable home{"HOME", (root / "home").string()};
    // Removed rather than set, so that a test starts from the defaults, with the user folder below
    // HOME.
    ScopedVariable configHome{"XDG_CONFIG_HOME", std::nullopt};
    ScopedVariable configDirs{"XDG_CONFIG_DIRS", std::nullopt};
    ScopedVariable desktop{"XDG_CURRENT_DESKTOP", std::string("GNOME")};
};

// Each entry sits in a system folder; whether the desktop would start it.
struct RuleCase {
    const char* keys;
    bool starts;
};

class AutostartRule : public Autostart, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(AutostartRule, DecidesWhetherTheDesktopStartsTheEntry) {
    ScopedVariable dirs("XDG_CONFIG_DIRS", system1().parent_path().string());
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string());
    // The variable may hold several names separated by colons. One match is enough: OnlyShowIn
    // with GNOME starts the entry although "ubuntu" is not listed.
    ScopedVariable desktops("XDG_CURRENT_DESKTOP", std::string("ubuntu:GNOME"));
    Write(system1() / "app.desktop", Entry("App", GetParam().keys));
    EXPECT_EQ(Collected().size(), GetParam().starts ? 1u : 0u) << GetParam().keys;
}

// TryExec is tried both as a full path and as a bare name looked up in PATH. The last case brings
// an Exec line that starts Tavrel itself, and such an entry is left out under any file name.
INSTANTIATE_TEST_SUITE_P(
    Keys, AutostartRule,
    ::testing::Values(
        RuleCase{"", true}, RuleCase{"Hidden=true\n", false}, RuleCase{"Hidden=false\n", true},
        RuleCase{"X-GNOME-Autostart-enabled=false\n", false},
        RuleCase{"X-GNOME-Autostart-enabled=true\n", true},
        RuleCase{"OnlyShowIn=KDE;XFCE;\n", false}, RuleCase{"OnlyShowIn=XFCE;GNOME;\n", true},
        RuleCase{"NotShowIn=GNOME;\n", false}, RuleCase{"NotShowIn=KDE;\n", true},
        RuleCase{"TryExec=/nonexistent/app\n", false}, RuleCase{"TryExec=/bin/true\n", true},
        RuleCase{"TryExec=true\n", true}, RuleCase{"TryExec=no-such-program-here\n", false},
        RuleCase{"NoDisplay=true\n", false},
        RuleCase{"X-GNOME-Autostart-Phase=Initialization\n", false},
        RuleCase{"X-KDE-autostart-phase=1\n", false},
        RuleCase{"Exec=/usr/bin/tavrel --user-data -STARTUP\n", false}));

TEST_F(Autostart, TheUsersFolderOverridesTheSystemsByFileNameAndTheFirstSystemFolderWins) {
    ScopedVariable dirs("XDG_CONFIG_DIRS",
                        system1().parent_path().string() + ":" + system2().parent_path().string());
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string());
    Write(system1() / "a.desktop", Entry("A from xdg1"));
    Write(system2() / "a.desktop", Entry("A from xdg2"));
    Write(system2() / "b.desktop", Entry("B from xdg2"));
    Write(system1() / "c.desktop", Entry("C from xdg1"));
    // The user's file replaces the system's of the same name before the rules are applied, so its
    // Hidden=true removes C altogether instead of letting the system's version through.
    Write(user() / "c.desktop", Entry("C hidden by the user", "Hidden=true\n"));
    // NoDisplay=true keeps a system entry out but not a user's own, which is why D appears, and
    // from the user's folder.
    Write(system2() / "d.desktop", Entry("D from xdg2", "NoDisplay=true\n"));
    Write(user() / "d.desktop", Entry("D of the user", "NoDisplay=true\n"));
    Write(user() / "e.desktop", Entry("E of the user"));
    // Has the contents of an entry but not the .desktop ending, so it must be passed over.
    Write(user() / "notes.txt", Entry("not an entry"));
    Write(user() / LOGIN_ENTRY_NAME, Entry("Tavrel"));
    EXPECT_EQ(Collected(),
              (std::vector<std::string>{"A from xdg1", "B from xdg2", "D of the user (user)",
                                        "E of the user (user)"}));
}

TEST_F(Autostart, FoldersFollowTheVariablesAndTheirDefaults) {
    EXPECT_EQ(UserAutostartFolder(), (root / "home" / ".config" / "autostart").string());
    EXPECT_EQ(SystemAutostartFolders(), (std::vector<std::string>{"/etc/xdg/autostart"}));
    // A relative path does not count, and the folder falls back to the one below HOME.
    ScopedVariable relative("XDG_CONFIG_HOME", std::string("relative/config"));
    EXPECT_EQ(UserAutostartFolder(), (root / "home" / ".config" / "autostart").string());
    // The slash at the end must not turn into a double one in the result.
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string() + "/");
    // Of the four parts, "relative" and the empty one are dropped, which leaves /a and /b.
    ScopedVariable dirs("XDG_CONFIG_DIRS", std::string("/a/:relative::/b"));
    EXPECT_EQ(UserAutostartFolder(), user().string());
    EXPECT_EQ(SystemAutostartFolders(), (std::vector<std::string>{"/a/autostart", "/b/autostart"}));
}

TEST_F(Autostart, TheDelayKeyIsTakenInSeconds) {
    ScopedVariable dirs("XDG_CONFIG_DIRS", system1().parent_path().string());
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string());
    Write(system1() / "a.desktop", Entry("A", "X-GNOME-Autostart-Delay=7\n"));
    // A delay that is no number gives 0; the entry itself is still collected.
    Write(system1() / "b.desktop", Entry("B", "X-GNOME-Autostart-Delay=soon\n"));
    Write(system1() / "c.desktop", Entry("C", "X-GNOME-Autostart-Delay=5000\n"));
    const auto entries = CollectAutostartEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Delay, 7u);
    EXPECT_EQ(entries[1].Delay, 0u);
    EXPECT_EQ(entries[2].Delay, 999u) << "the longest delay an event has";
}

TEST_F(Autostart, HidingStopsTheStartAndRestoringGivesEveryByteBack) {
    ScopedVariable dirs("XDG_CONFIG_DIRS", system1().parent_path().string());
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string());
    // A user's entry with CR LF line ends, a comment, a second group and a
    // Hidden=false of its own; and a system entry.
    const std::string own = "# mine\r\n[Desktop Entry]\r\nType=Application\r\nName=Own\r\n"
                            "Hidden=false\r\nExec=/bin/true --flag\r\n\r\n[Desktop Action x]\r\n"
                            "Name=X\r\nHidden=false\r\n";
    Write(user() / "own.desktop", own);
    const std::string sys = Entry("System Tool", "X-GNOME-Autostart-Delay=3\n");
    Write(system1() / "tool.desktop", sys);
    Write(user() / "other.desktop", Entry("Other"));
    // Taken before the first change, as the measure for the comparison at the end.
    const auto before = Tree(root);

    auto entries = CollectAutostartEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(AutostartEntriesHidden());
    for (const AUTOSTARTENTRY& e : entries) {
        // Other is left alone, to show that hiding and restoring touch no more than the entries
        // given.
        if (e.Name != "Other") {
            EXPECT_TRUE(HideAutostartEntry(e)) << e.Name;
        }
    }
    EXPECT_EQ(Collected(), (std::vector<std::string>{"Other (user)"}));
    EXPECT_TRUE(AutostartEntriesHidden());
    EXPECT_EQ(ReadFile(system1() / "tool.desktop"), sys) << "a system file is never touched";
    const std::string hidden = ReadFile(user() / "own.desktop");
    // The added lines end in a plain LF even in this file with CR LF ends, so restoring cannot
    // depend on one kind of line end.
    EXPECT_NE(hidden.find("Hidden=true\nX-Tavrel-Hidden=imported\n"), std::string::npos);
    EXPECT_NE(hidden.find("[Desktop Action x]\r\nName=X\r\nHidden=false\r\n"), std::string::npos)
        << "other groups keep their keys";
    EXPECT_NE(hidden.find("Exec=/bin/true --flag\r\n"), std::string::npos);
    // A system entry is hidden by a file of the same name in the user's folder, which takes
    // precedence. The word "override" marks it as made by Tavrel, so that restoring deletes it
    // instead of keeping it as the user's.
    const std::string cover = ReadFile(user() / "tool.desktop");
    EXPECT_NE(cover.find("Hidden=true\n"), std::string::npos);
    EXPECT_NE(cover.find("X-Tavrel-Hidden=override\n"), std::string::npos);

    // Hiding twice keeps the first original.
    EXPECT_TRUE(HideAutostartEntry(entries[1]));

    // Had the second hiding saved the already changed file as the original, the entry would come
    // back hidden and the comparison of the trees would fail.
    const RESTOREDENTRIES restored = RestoreAutostartEntries();
    EXPECT_EQ(restored.Restored, (std::vector<std::string>{"own.desktop", "tool.desktop"}));
    EXPECT_TRUE(restored.Failed.empty());
    auto after = Tree(root);
    // The folder for the originals stays, empty.
    EXPECT_TRUE(fs::is_empty(HiddenOriginalsFolder()));
    // Equal trees mean equal bytes and also no file too many: the covering tool.desktop has to be
    // gone.
    EXPECT_EQ(after, before);
    EXPECT_EQ(CollectAutostartEntries().size(), 3u);
    EXPECT_FALSE(AutostartEntriesHidden());
}

TEST_F(Autostart, AUserFileHiddenWithoutItsOriginalLosesOnlyTheLinesTavrelAdded) {
    ScopedVariable xdg("XDG_CONFIG_HOME", user().parent_path().string());
    const std::string own = Entry("Own", "Terminal=false\n");
    Write(user() / "own.desktop", own);
    const auto entries = CollectAutostartEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(HideAutostartEntry(entries[0]));
    // With the saved copy gone, restoring has to work from the hidden file itself and take the
    // added lines out again.
    fs::remove_all(HiddenOriginalsFolder());
    EXPECT_EQ(RestoreAutostartEntries().Restored, (std::vector<std::string>{"own.desktop"}));
    // Byte for byte the same, because this entry had no Hidden key of its own whose old value
    // would be lost.
    EXPECT_EQ(ReadFile(user() / "own.desktop"), own);
}

TEST_F(Autostart, TheLoginEntryIsWrittenReadAndRemoved) {
    // SetUp does not create this folder, so writing the entry has to.
    ScopedVariable xdg("XDG_CONFIG_HOME", (root / "fresh").string());
    EXPECT_FALSE(LoginEntryEnabled());
    ASSERT_TRUE(WriteLoginEntry()) << "the folder is made when missing";
    EXPECT_TRUE(LoginEntryEnabled());
    const std::string text = ReadFile(LoginEntryPath());
    // The entry must name the program that writes it, and during the test that is the test
    // program.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_NE(text.find("\nExec=" + self + " --user-data -STARTUP\n"), std::string::npos) << text;
    EXPECT_TRUE(CollectAutostartEntries().empty()) << "Tavrel never imports itself";

    // The key is added behind the text, and Hidden=true has to win although the rest of the entry
    // still enables it.
    Write(LoginEntryPath(), text + "Hidden=true\n");
    EXPECT_FALSE(LoginEntryEnabled());
    std::string disabled = text;
    // 12 is the length of "enabled=true". If the text lacked it, replace would throw and the test
    // would fail. It starts from the first text again, so that this key alone switches the entry
    // off.
    disabled.replace(disabled.find("enabled=true"), 12, "enabled=false");
    Write(LoginEntryPath(), disabled);
    EXPECT_FALSE(LoginEntryEnabled());
    EXPECT_TRUE(RemoveLoginEntry());
    EXPECT_FALSE(fs::exists(LoginEntryPath()));
    EXPECT_TRUE(RemoveLoginEntry()) << "nothing to remove is no failure";
}

TEST(LoginEntryText, QuotesAProgramPathThatNeedsIt) {
    // The space calls for quotes, and within them the dollar sign needs a backslash. Backslashes
    // are doubled once more in a desktop file, so the file holds two in front of the dollar sign,
    // written as four in this literal.
    EXPECT_NE(LoginEntryText("/opt/my apps/tav$rel")
                  .find("Exec=\"/opt/my apps/tav\\\\$rel\" --user-data -STARTUP\n"),
              std::string::npos);
    // A path without special characters stays unquoted.
    EXPECT_NE(LoginEntryText("/usr/bin/tavrel").find("Exec=/usr/bin/tavrel --user-data"),
              std::string::npos);
}

} // namespace
