// SPDX-License-Identifier: MIT
// Very long texts through the real widgets, with an accessibility client
// connected that has looked at every box (bench/accessibility_client.py):
// a paste and a drop into the read-me box of texts of every shape (lines,
// one paragraph, one word without a break opportunity, combining accents,
// 8-byte lines) at 1, 4 and 16 MiB, each timed until the box has drawn
// itself again and the event loop is idle, with the growth from 1 to 4 MiB
// and the resident set each shape adds; a paste and a drop into a
// single-line box; 计算 in the Li Fujun window with the long text in its
// three input boxes; and the resident set at the end, as a multiple of the
// text's size. Runs on X with an accessibility bus (bench/run provides both).
//
// Usage: long_input_bench CLIENT                 every row
//        long_input_bench CLIENT MEBIBYTES SHAPE  one paste and one drop, for a profile
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "bench/bench_report.h"
#include "bench/paint_watch.h"
#include "ui/qt/client_area.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"

using namespace orvandel;
using namespace orvandel::bench;

namespace {

struct Box {
  WindowKey window;
  const char* name;
  const char* label;
};

const Box kReadMe = {WindowKey::AboutWindow, "编辑框1", "read-me box"};
const Box kSingleLine = {WindowKey::LiFujunWindow, "编辑框3", "single-line box"};

// A number, then digits, full-width forms and Chinese, to `bytes` bytes of UTF-8.
QString longText(std::size_t bytes, const char* number = "1500") {
  std::string out = number;
  const std::string piece = "，１２．５ｅ３ 水位 0.7e+ 流量 Ｑ＝１５００ 面积 Ａｊ＝３００\n";
  while (out.size() + piece.size() <= bytes) out += piece;
  out.resize(bytes, '0');
  return QString::fromStdString(out);
}

// `piece` repeated to `bytes` bytes of UTF-8, the rest filled with `fill`.
QString repeated(std::size_t bytes, const std::string& piece, char fill) {
  std::string out;
  out.reserve(bytes);
  while (out.size() + piece.size() <= bytes) out += piece;
  out.resize(bytes, fill);
  return QString::fromStdString(out);
}

struct Shape {
  const char* key;
  const char* label;
  QString (*text)(std::size_t bytes);
};

const Shape kShapes[] = {
    {"lines", "text with lines", [](std::size_t bytes) { return longText(bytes); }},
    {"paragraph", "one paragraph of \"说明 word \"",
     [](std::size_t bytes) { return repeated(bytes, "说明 word ", 'w'); }},
    {"word", "one word without a break opportunity",
     [](std::size_t bytes) { return repeated(bytes, "abcdefghijklmnopqrstuvwxyz", 'a'); }},
    {"combining", "combining accents (e + 5 000 × U+0301, repeated)",
     [](std::size_t bytes) {
       std::string piece = "e";
       for (int i = 0; i < 5000; ++i) piece += "\xCC\x81";
       return repeated(bytes, piece, 'e');
     }},
    {"short-lines", "8-byte lines",
     [](std::size_t bytes) { return repeated(bytes, "1234567\n", '1'); }},
};

QWidget* boxWidget(QtWindowSystem& windows, const Box& box) {
  return windows.window(box.window)
      ->clientArea()
      ->findChild<QWidget*>(QString::fromUtf8(box.name), Qt::FindDirectChildrenOnly);
}

QWidget* inputTarget(QWidget* box) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
  return box;
}

// Draws what is pending now, and lets the accessibility client's questions
// about what came before (the focus, the text set) be answered, so that
// the next paint is the change's and the time is the change's alone.
void settle(QWidget* box) {
  inputTarget(box)->repaint();
  const Clock::time_point start = Clock::now();
  while (millisecondsSince(start) < 200) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// Until `widget` has painted again and nothing else is waiting.
double answered(PaintWatch& watch, const QWidget* widget, Clock::time_point start) {
  if (!watch.wait()) {
    std::fprintf(stderr, "long_input_bench: %s did not paint again\n",
                 widget->objectName().toUtf8().constData());
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return millisecondsSince(start);
}

double paste(QtWindowSystem& windows, PaintWatch& watch, const Box& box, const QString& text) {
  QWidget* widget = boxWidget(windows, box);
  windows.window(box.window)->setEditBoxText(QString::fromUtf8(box.name), QString());
  QGuiApplication::clipboard()->setText(text);
  widget->setFocus();
  settle(widget);
  watch.expect(inputTarget(widget));
  const Clock::time_point start = Clock::now();
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  return answered(watch, inputTarget(widget), start);
}

double drop(QtWindowSystem& windows, PaintWatch& watch, const Box& box, const QString& text) {
  QWidget* widget = boxWidget(windows, box);
  windows.window(box.window)->setEditBoxText(QString::fromUtf8(box.name), QString());
  settle(widget);
  QWidget* target = inputTarget(widget);
  QMimeData data;
  data.setText(text);
  const QPoint at = target->rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  watch.expect(target);
  const Clock::time_point start = Clock::now();
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  return answered(watch, target, start);
}

// Q, Aj and A0m of the worked example, each followed by the long text.
double calculate(QtWindowSystem& windows, PaintWatch& watch, std::size_t bytes) {
  TopLevelWindow* window = windows.window(WindowKey::LiFujunWindow);
  window->setEditBoxText(QStringLiteral("编辑框3"), longText(bytes, "1500"));
  window->setEditBoxText(QStringLiteral("编辑框4"), longText(bytes, "300"));
  window->setEditBoxText(QStringLiteral("编辑框9"), longText(bytes, "450"));
  QCoreApplication::processEvents();
  auto* button = window->clientArea()->findChild<QPushButton*>(QStringLiteral("按钮1"));
  watch.expect();
  const Clock::time_point start = Clock::now();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  return answered(watch, button, start);
}

// With the heap trimmed, as the memory bench reads it.
double residentMebibytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Starts the client and waits, serving its questions, until it has looked.
std::unique_ptr<QProcess> startClient(const QString& script, int boxes) {
  auto client = std::make_unique<QProcess>();
  client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  client->start(script,
                {QString::number(QCoreApplication::applicationPid()), QString::number(boxes)});
  QEventLoop loop;
  QObject::connect(client.get(), &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
  QObject::connect(client.get(), &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  if (!client->readAllStandardOutput().contains("ready")) {
    std::fprintf(stderr, "long_input_bench: the accessibility client did not get ready\n");
    std::exit(1);
  }
  return client;
}

std::string sizeText(int mebibytes) { return std::to_string(mebibytes) + " MiB"; }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The read-me box with a text of every shape at 1, 4 and 16 MiB: pastes and
// drops, the growth from 1 to 4 MiB, and what a 16 MiB paste adds to the
// resident set per byte of UTF-8.
void readMeShapes(QtWindowSystem& windows, PaintWatch& watch) {
  // More rounds where the times are short, so that the growth's two
  // medians stand above the noise of milliseconds.
  const auto rounds = [](int mebibytes) { return mebibytes == 16 ? 3 : 7; };
  for (const Shape& shape : kShapes) {
    std::vector<double> pastes[3], drops[3];
    const int sizes[] = {1, 4, 16};
    double addedPerByte = 0;
    for (int k = 0; k < 3; ++k) {
      const auto bytes = static_cast<std::size_t>(sizes[k]) << 20;
      const QString text = shape.text(bytes);
      const std::string size = sizeText(sizes[k]);
      const std::string pasteFigure =
          "paste of " + size + " into the read-me box, " + shape.label + ", answered";
      const std::string dropFigure =
          "drop of " + size + " onto the read-me box, " + shape.label + ", answered";
      const char* budget = sizes[k] == 16 ? "max<=1000" : "-";
      printFigure(pasteFigure, "ms", "-", budget);
      printFigure(dropFigure, "ms", "-", budget);
      for (int round = 0; round < rounds(sizes[k]); ++round) {
        if (sizes[k] == 16 && round == 0) {
          windows.window(kReadMe.window)
              ->setEditBoxText(QString::fromUtf8(kReadMe.name), QString());
          QGuiApplication::clipboard()->setText(text);
          QCoreApplication::processEvents();
          const double before = residentMebibytes();
          pastes[k].push_back(paste(windows, watch, kReadMe, text));
          addedPerByte = (residentMebibytes() - before) * (1 << 20) / static_cast<double>(bytes);
        } else {
          pastes[k].push_back(paste(windows, watch, kReadMe, text));
        }
        printSample(pasteFigure, "ours", pastes[k].back());
        drops[k].push_back(drop(windows, watch, kReadMe, text));
        printSample(dropFigure, "ours", drops[k].back());
      }
    }
    const std::string growth = std::string("growth from 1 to 4 MiB, ") + shape.label;
    printFigure("paste " + growth, "ratio", "-", "max<=4.5");
    printSample("paste " + growth, "ours", median(pastes[1]) / median(pastes[0]));
    printFigure("drop " + growth, "ratio", "-", "max<=4.5");
    printSample("drop " + growth, "ours", median(drops[1]) / median(drops[0]));
    const std::string memory = std::string(
                                   "resident set added by a paste of 16 MiB into the "
                                   "read-me box, ") +
                               shape.label + ", per byte of UTF-8";
    printFigure(memory, "ratio", "-", "max<=8");
    printSample(memory, "ours", addedPerByte);
  }
  windows.window(kReadMe.window)->setEditBoxText(QString::fromUtf8(kReadMe.name), QString());
  QGuiApplication::clipboard()->clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fputs("usage: long_input_bench CLIENT [MEBIBYTES SHAPE]\n", stderr);
    return 2;
  }
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QtWindowSystem windows;
  PaintWatch watch;
  for (WindowKey key : {WindowKey::AboutWindow, WindowKey::LiFujunWindow}) {
    if (!windows.openWindow(key)) return 1;
    if (!QTest::qWaitForWindowExposed(windows.window(key))) return 1;
  }
  // The read-me box and the Li Fujun window's eight boxes.
  const std::unique_ptr<QProcess> client = startClient(QString::fromLocal8Bit(argv[1]), 9);

  if (argc == 4) {
    const auto bytes = static_cast<std::size_t>(std::atof(argv[2]) * (1 << 20));
    for (const Shape& shape : kShapes) {
      if (std::string_view(argv[3]) != shape.key) continue;
      const QString text = shape.text(bytes);
      std::printf("%s: paste %.0f ms\n", shape.key, paste(windows, watch, kReadMe, text));
      std::printf("%s: drop %.0f ms\n", shape.key, drop(windows, watch, kReadMe, text));
    }
    client->kill();
    client->waitForFinished();
    return 0;
  }

  readMeShapes(windows, watch);

  constexpr int mebibytes = 16;
  const double before = residentMebibytes();
  const std::string size = sizeText(mebibytes);
  const std::size_t bytes = std::size_t{mebibytes} << 20;
  const QString text = longText(bytes);
  // The read-me box's rows for this text are among the shapes above; its
  // paste here leaves the text in it for the memory figure below.
  for (const Box* box : {&kReadMe, &kSingleLine}) {
    const bool shown = box == &kSingleLine;
    const std::string pasteFigure = "paste of " + size + " into the " + box->label + ", answered";
    const std::string dropFigure = "drop of " + size + " onto the " + box->label + ", answered";
    if (shown) {
      printFigure(pasteFigure, "ms", "-", "max<=1000");
      printFigure(dropFigure, "ms", "-", "max<=1000");
    }
    for (int round = 0; round < 3; ++round) {
      const double pasted = paste(windows, watch, *box, text);
      std::fprintf(stderr, "long_input_bench: resident %.0f MiB after a paste\n",
                   residentMebibytes());
      const double dropped = drop(windows, watch, *box, text);
      std::fprintf(stderr, "long_input_bench: resident %.0f MiB after a drop\n",
                   residentMebibytes());
      if (shown) {
        printSample(pasteFigure, "ours", pasted);
        printSample(dropFigure, "ours", dropped);
      }
    }
  }
  const std::string calculateFigure = "计算 with " + size + " in every input box, answered";
  printFigure(calculateFigure, "ms", "-", "max<=1000");
  for (int round = 0; round < 3; ++round) {
    printSample(calculateFigure, "ours", calculate(windows, watch, bytes));
  }
  // What the texts added over what the windows and the client took before,
  // per mebibyte of text the program still holds: the read-me box's, the
  // Li Fujun window's three inputs and the clipboard's. A small multiple:
  // Qt holds text as UTF-16.
  constexpr int kTextsHeld = 5;
  const std::string memoryFigure = "resident set added by the long texts, per MiB of text held";
  printFigure(memoryFigure, "ratio", "-", "max<=8");
  printSample(memoryFigure, "ours", (residentMebibytes() - before) / (kTextsHeld * mebibytes));

  client->kill();
  client->waitForFinished();
  return 0;
}
