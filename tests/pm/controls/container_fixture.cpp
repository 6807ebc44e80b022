#include "container_fixture.h"

#include "pm/testing/driver.h"

#include <cstring>

namespace cnrtest {

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_CONTROL || SHORT1FROMMP(mp1) != kCnr) {
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
    const USHORT code = SHORT2FROMMP(mp1);
    Notice n{code, nullptr, 0, {}};
    switch (code) {
    case CN_ENTER: {
        auto* e = static_cast<PNOTIFYRECORDENTER>(mp2);
        n.record = e->pRecord;
        n.detail = e->fKey;
        break;
    }
    case CN_CONTEXTMENU:
        n.record = static_cast<PRECORDCORE>(mp2);
        break;
    case CN_EMPHASIS: {
        auto* e = static_cast<PNOTIFYRECORDEMPHASIS>(mp2);
        n.record = e->pRecord;
        n.detail = e->fEmphasisMask;
        break;
    }
    case CN_INITDRAG:
        n.record = static_cast<PCNRDRAGINIT>(mp2)->pRecord;
        break;
    case CN_DRAGAFTER:
    case CN_DRAGLEAVE:
    case CN_DROP:
        n.record = static_cast<PCNRDRAGINFO>(mp2)->pRecord;
        break;
    case CN_BEGINEDIT:
    case CN_REALLOCPSZ:
    case CN_ENDEDIT: {
        auto* e = static_cast<PCNREDITDATA>(mp2);
        n.record = e->pRecord;
        n.detail = e->cbText;
        n.text = (e->ppszText && *e->ppszText) ? *e->ppszText : "";
        if (code == CN_BEGINEDIT && beginEditRoom()) {
            e->cbText = beginEditRoom();
        }
        if (code == CN_REALLOCPSZ && reallocRoom()) {
            e->cbText = reallocRoom();
        }
        break;
    }
    default:
        break;
    }
    notices().push_back(n);
    if (onNotice()) {
        onNotice()(code, mp2);
    }
    if (code == CN_REALLOCPSZ) {
        return MRFROMLONG(reallocAnswer());
    }
    if (code == CN_DRAGAFTER) {
        return dragAnswer();
    }
    return nullptr;
}

const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        auto dialog = [](ULONG style) {
            return pm::DlgTemplate{{
                {WC_FRAME,
                 "List",
                 WS_VISIBLE | FS_DLGBORDER,
                 static_cast<USHORT>(kDialog),
                 10,
                 10,
                 200,
                 120,
                 {},
                 FCF_TITLEBAR},
                {WC_CONTAINER, "", WS_VISIBLE | WS_TABSTOP | style, static_cast<USHORT>(kCnr), 4, 4,
                 190, 100},
            }};
        };
        s.dialogs[kDialog] = dialog(CCS_SINGLESEL);
        s.dialogs[kReadOnlyDialog] = dialog(CCS_SINGLESEL | CCS_READONLY);
        return s;
    }();
    return set;
}

void ContainerTest::SetUp() {
    notices().clear();
    reallocAnswer() = TRUE;
    reallocRoom() = 0;
    beginEditRoom() = 0;
    dragAnswer() = nullptr;
    onNotice() = nullptr;
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
}

void ContainerTest::TearDown() {
    onNotice() = nullptr;
    if (dlg) {
        WinDestroyWindow(dlg);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

void ContainerTest::open(ULONG dialog) {
    dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, OwnerProc, NULLHANDLE, dialog, nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    cnr = WinWindowFromID(dlg, kCnr);
    ASSERT_NE(cnr, NULLHANDLE);
}

void ContainerTest::setInfo(LONG icon) {
    CNRINFO info{};
    info.cb = sizeof(info);
    info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES | CA_ORDEREDTARGETEMPH | CA_DRAWICON;
    info.slBitmapOrIcon = SIZEL{icon, icon};
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info),
                                      MPFROMLONG(CMA_FLWINDOWATTR | CMA_SLBITMAPORICON))));
}

void ContainerTest::addColumns() {
    auto first = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(2), MPVOID)));
    ASSERT_NE(first, nullptr);
    PFIELDINFO second = first->pNextFieldInfo;
    ASSERT_NE(second, nullptr);
    static char markHeading[] = "Mark";
    static char titleHeading[] = "Title";
    first->flData =
        CFA_BITMAPORICON | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY | CFA_CENTER;
    first->flTitle = CFA_FITITLEREADONLY | CFA_BOTTOM | CFA_LEFT;
    first->pTitleData = markHeading;
    first->offStruct = offsetof(ITEM, Mark);
    second->flData = CFA_STRING | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_LEFT;
    second->flTitle = CFA_FITITLEREADONLY | CFA_BOTTOM | CFA_LEFT;
    second->pTitleData = titleHeading;
    second->offStruct = offsetof(ITEM, Title);
    FIELDINFOINSERT fi{sizeof(FIELDINFOINSERT), FieldOrder(CMA_FIRST), TRUE, 2};
    ASSERT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&fi))),
              2u);
}

PITEM ContainerTest::allocItem(const char* title) {
    auto item = static_cast<PITEM>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(1))));
    if (!item) {
        return nullptr;
    }
    texts.emplace_back(50, '\0');
    std::strncpy(texts.back().data(), title, 49);
    item->Title = texts.back().data();
    item->Mark = mark;
    return item;
}

std::vector<PITEM> ContainerTest::addItems(const std::vector<std::string>& titles) {
    std::vector<PITEM> items;
    texts.reserve(texts.size() + titles.size() + 16);
    for (const std::string& t : titles) {
        PITEM item = allocItem(t.c_str());
        EXPECT_NE(item, nullptr);
        EXPECT_NE(insertAfter(item, RecordOrder(CMA_END)), 0u);
        items.push_back(item);
    }
    return items;
}

ULONG ContainerTest::insertAfter(PITEM item, PRECORDCORE after) {
    RECORDINSERT ri{sizeof(RECORDINSERT), after, nullptr, TRUE, CMA_TOP, 1};
    return LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(item), MPFROMP(&ri)));
}

LONG ContainerTest::remove(PITEM item, USHORT flags) {
    PRECORDCORE array[1] = {&item->core};
    return static_cast<LONG>(
        LONGFROMMR(WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(array), MPFROM2SHORT(1, flags))));
}

std::vector<PITEM> ContainerTest::walk() {
    std::vector<PITEM> out;
    auto rec = static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (rec && out.size() < 100) {
        out.push_back(reinterpret_cast<PITEM>(rec));
        rec = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(rec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return out;
}

PFIELDINFO ContainerTest::column(std::size_t n) {
    auto f = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))));
    for (std::size_t i = 0; i < n && f; ++i) {
        f = static_cast<PFIELDINFO>(PVOIDFROMMR(
            WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(f), MPFROMSHORT(CMA_NEXT))));
    }
    return f;
}

void ContainerTest::pump() {
    pm::testing::pumpMessages();
}

std::vector<USHORT> ContainerTest::codes() const {
    std::vector<USHORT> out;
    for (const Notice& n : notices()) {
        if (n.code != CN_EMPHASIS && n.code != CN_SETFOCUS && n.code != CN_KILLFOCUS) {
            out.push_back(n.code);
        }
    }
    return out;
}

} // namespace cnrtest
