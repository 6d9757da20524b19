// SPDX-License-Identifier: MIT
#include "ui/qt/application_look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/qt/classic_colours.h"
#include "ui/qt/edit_box_menu_translator.h"
#include "ui/qt/font_faces.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/window_accessibility.h"

namespace orvandel {

namespace {

// Qt's own texts (the edit boxes' context menus) in Chinese, whatever LANG
// says and whether or not Qt's translation is installed. The translator
// installed last is asked first: Qt's, where it is there.
void installChineseTranslations(QApplication& application) {
  QCoreApplication::installTranslator(new EditBoxMenuTranslator(&application));
  const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), directory)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

void installApplicationLook() {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (application == nullptr || application->property("orvandelLook").toBool()) return;
  application->setProperty("orvandelLook", true);
  startDecodingProgramIcon();

  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
  }
  QApplication::setPalette(classicPalette());
  QApplication::setFont(userInterfaceFont());
  installChineseTranslations(*application);
  installWindowAccessibility();
  QApplication::setWindowIcon(programIcon());
  // Windows come and go through the binding; the last one closing must not
  // end an event loop behind its back.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace orvandel
