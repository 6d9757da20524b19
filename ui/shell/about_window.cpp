// SPDX-License-Identifier: MIT
#include "ui/shell/about_window.h"

// The contact values are set when the program is built (see README.md).
#include "ui/shell/readme_contact.h"

namespace orvandel::shell {

namespace {

// Builds the read-me window from one text put together at compile time: the literals and the
// contact macros join into kText, which both fills the window's only control and is given out as
// kReadMeText.
#define ORVANDEL_CRLF "\r\n"
constexpr char kText[] =
    "说明：" ORVANDEL_CRLF "1、本软件主要用于桥梁壅水计算。" ORVANDEL_CRLF
    "2、根据应用情况推荐李付军公式计算。" ORVANDEL_CRLF
    "3、由于个人能力有限，在使用过程中请多提宝贵意见。" ORVANDEL_CRLF "4、软件制作：" ORVANDEL_CRLF
    "   联系人：" ORVANDEL_README_CONTACT ORVANDEL_CRLF
    "   单位：" ORVANDEL_README_ORGANISATION ORVANDEL_CRLF
    "   邮箱：" ORVANDEL_README_EMAIL ORVANDEL_CRLF "   QQ:   " ORVANDEL_README_QQ ORVANDEL_CRLF
    "   电话：" ORVANDEL_README_TELEPHONE;
#undef ORVANDEL_CRLF

constexpr ControlDefinition readMeBox() {
  // Keep 380 by 250 equal to the window's size below, so that the box fills it.
  ControlDefinition box = editBox("编辑框1", 0, 0, 380, 250, std::string_view(kText));
  box.multiLine = true;
  box.alignment = TextAlignment::Left;
  box.font = {FontFace::RunningHand, 16};
  return box;
}

const ControlDefinition kControls[] = {readMeBox()};

}  // namespace

// A view of the array the box shows, so the two texts cannot differ.
const std::string_view kReadMeText{kText};

const WindowDefinition AboutWindow{
    .key = WindowKey::AboutWindow,
    .title = "关于",
    .width = 380,
    .height = 250,
    .controls = kControls,
};

}  // namespace orvandel::shell
