// SPDX-License-Identifier: MIT
// The program: the main window and its event loop. It reads no argument,
// no setting and no file.
#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/lost_display.h"
#include "app/platform_choice.h"
#include "core/environment/floating_point_environment.h"
#include "core/version.h"
#include "ui/qt/chinese_face_check.h"
#include "ui/qt/fatal_error.h"
#include "ui/qt/picture_image.h"
#include "ui/qt/qt_window_system.h"

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt ends a program that finds no display with a fatal message and an
// abort; this program ends with status −1 instead.
void endOnFatalQtMessage(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (type != QtFatalMsg) {
    qtDefaultHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  std::_Exit(255);
}

}  // namespace

int main(int argc, char** argv) {
  orvandel::prepareFloatingPointEnvironment();
  qtDefaultHandler = qInstallMessageHandler(endOnFatalQtMessage);
  const QByteArray platformVariable = qgetenv("QT_QPA_PLATFORM");
  const auto platform = orvandel::chosenPlatform(
      orvandel::currentOperatingSystem(),
      qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
          ? std::optional<std::string_view>(std::in_place, platformVariable.constData(),
                                            static_cast<std::size_t>(platformVariable.size()))
          : std::nullopt);
  if (platform) qputenv("QT_QPA_PLATFORM", QByteArray(platform->data(), platform->size()));

  // The first window's picture is decoded while Qt connects to the display.
  orvandel::startDecodingPictures(orvandel::windowDefinition(orvandel::WindowKey::MainWindow));

  // Qt gets the program's name alone: its command-line options do not apply.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationVersion(QString::fromUtf8(
      orvandel::kVersion.data(), static_cast<qsizetype>(orvandel::kVersion.size())));
  const orvandel::LostDisplayGuard lostDisplay;
  orvandel::warnWhenNoFaceCoversChinese();

  orvandel::QtWindowSystem windows;
  if (!windows.openWindow(orvandel::WindowKey::MainWindow)) {
    orvandel::fatalError("载入启动窗口失败");
  }
  windows.runEventLoop();
  return 0;
}
