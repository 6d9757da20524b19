// SPDX-License-Identifier: MIT
// Click to result: each calculator's onCalculateClicked on the worked
// examples with the in-memory window system (floor: the formula alone), the
// practical-hydraulics window on inputs whose guess loop runs for hundreds
// and thousands of passes, and a real click on 按钮1 through the Qt binding
// on the offscreen platform (floor: a plain Qt form whose button reads the
// same boxes and writes the same result text).
//
// Usage: click_bench [SAMPLES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "bench/bench_report.h"
#include "core/formulas/cao_ruizhang_rise.h"
#include "core/formulas/daubuisson_rise.h"
#include "core/formulas/hydraulics_rise.h"
#include "core/formulas/li_fujun_rise.h"
#include "bench/floor/plain_form.h"
#include "bench/paint_watch.h"
#include "core/ieee_arithmetic.h"
#include "core/parse_number.h"
#include "tests/support/worked_examples.h"
#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/calculators/hydraulics_window.h"
#include "ui/calculators/li_fujun_window.h"
#include "ui/memory/memory_window_system.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/top_level_window.h"

using namespace orvandel;
using namespace orvandel::bench;

namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

struct Example {
  std::string name;
  WindowKey key;
  WindowRoutine click;
  Boxes inputs;
  std::string_view result;         // the box that shows ΔZ
  std::function<float()> formula;  // the formula alone on the same singles
  bool workedExample;
};

// Inputs the compiler cannot fold into the formula.
volatile float sink;
float in(float x) {
  volatile float v = x;
  return v;
}

// Each calculator's click and its formula alone, on the singles its typed
// texts give in reading order (the order of the formula's parameters).
struct Calculator {
  const char* name;
  WindowKey key;
  WindowRoutine click;
  float (*formula)(const std::vector<float>&);
};

const Calculator kCalculatorsBenched[] = {
    {"hydraulics", WindowKey::HydraulicsWindow, hydraulics::onCalculateClicked,
     [](const std::vector<float>& v) {
       return hydraulicsRise(in(v[0]), in(v[1]), in(v[2]), in(v[3]), in(v[4]), in(v[5]));
     }},
    {"D'Aubuisson", WindowKey::DaubuissonWindow, daubuisson::onCalculateClicked,
     [](const std::vector<float>& v) { return daubuissonRise(in(v[0]), in(v[1]), in(v[2])); }},
    {"Cao Ruizhang", WindowKey::CaoRuizhangWindow, cao_ruizhang::onCalculateClicked,
     [](const std::vector<float>& v) {
       return caoRuizhangRise(in(v[0]), in(v[1]), in(v[2]), in(v[3])).deltaZ;
     }},
    {"Li Fujun", WindowKey::LiFujunWindow, li_fujun::onCalculateClicked,
     [](const std::vector<float>& v) { return liFujunRise(in(v[0]), in(v[1]), in(v[2])).deltaZ; }},
};

// The first worked example of each calculator, from the shared file.
std::vector<Example> workedExamples() {
  std::vector<Example> out;
  for (const Calculator& calculator : kCalculatorsBenched) {
    const examples::WorkedExample* example = examples::firstExampleOf(calculator.key);
    if (example == nullptr) {
      std::fprintf(stderr, "click_bench: no worked example of %s\n", calculator.name);
      std::exit(1);
    }
    Boxes inputs;
    std::vector<float> singles;
    for (const examples::BoxText& typed : example->typed) {
      inputs.emplace_back(typed.box, typed.text);
      singles.push_back(toSingle(parseNumber(typed.text)));
    }
    auto formula = calculator.formula;
    out.push_back({std::string(calculator.name) + ", worked example", calculator.key,
                   calculator.click, inputs, "编辑框8",
                   [formula, singles] { return formula(singles); }, true});
  }
  return out;
}

std::vector<Example> examples() {
  std::vector<Example> all = workedExamples();
  const std::vector<Example> loops = {
      // Hundreds of passes of the guess loop.
      {"hydraulics, adversarial (h = 44514272)",
       WindowKey::HydraulicsWindow,
       hydraulics::onCalculateClicked,
       {{"编辑框1", "436685024"},
        {"编辑框2", "1"},
        {"编辑框3", "100"},
        {"编辑框4", "1"},
        {"编辑框5", "44514272"},
        {"编辑框6", "100"}},
       "编辑框8",
       [] {
         return hydraulicsRise(in(436685024.0f), in(1), in(100), in(1), in(44514272.0f), in(100));
       },
       false},
      // The longest loop known, from fuzz/corpus/calculator_click/hydraulics_keeping_pace.
      {"hydraulics, longest loop known (4949 passes)",
       WindowKey::HydraulicsWindow,
       hydraulics::onCalculateClicked,
       {{"编辑框1", "1.40746629e+10"},
        {"编辑框2", "1"},
        {"编辑框3", "100.000046"},
        {"编辑框4", "0.599554241"},
        {"编辑框5", "515734208"},
        {"编辑框6", "100.000046"}},
       "编辑框8",
       [] {
         return hydraulicsRise(in(1.40746629e+10f), in(1), in(100.000046f), in(0.599554241f),
                               in(515734208.0f), in(100.000046f));
       },
       false},
  };
  all.insert(all.end(), loops.begin(), loops.end());
  return all;
}

QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Microseconds per call of `f`, averaged over a batch of about 2 ms.
double microsecondsPerCall(const std::function<void()>& f, int batch) {
  const Clock::time_point start = Clock::now();
  for (int k = 0; k < batch; ++k) f();
  return millisecondsSince(start) * 1000.0 / batch;
}

int batchFor(const std::function<void()>& f) {
  const double once = microsecondsPerCall(f, 1);
  return std::max(1, static_cast<int>(2000.0 / std::max(once, 0.01)));
}

void interleave(const std::string& figure, const std::function<void()>& ours,
                const std::function<void()>& floor, int samples) {
  const int oursBatch = batchFor(ours), floorBatch = batchFor(floor);
  for (int k = 0; k < samples; ++k) {
    printSample(figure, "ours", microsecondsPerCall(ours, oursBatch));
    printSample(figure, "floor", microsecondsPerCall(floor, floorBatch));
  }
}

void benchInMemory(int samples) {
  for (const Example& example : examples()) {
    MemoryWindowSystem windows;
    windows.openWindow(example.key);
    for (const auto& [box, text] : example.inputs) windows.type(example.key, box, text);
    const std::string figure = std::string("click, in memory, ") + example.name;
    printFigure(figure, "µs", "the formula alone", example.workedExample ? "max<=20" : "-");
    interleave(
        figure, [&] { example.click(windows); }, [&] { sink = example.formula(); }, samples);
    if (windows.readText(example.key, example.result).empty() || !windows.messages().empty()) {
      std::fprintf(stderr, "click_bench: %s wrote no result\n", example.name.c_str());
      std::exit(1);
    }
  }
}

// A press and a release in the middle of the button, as the mouse gives them.
void press(QPushButton* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  QMouseEvent down(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(button, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(button, &up);
}

// Click to the result box's next frame, the box emptied and drawn before each.
double clickToPaint(PaintWatch& watch, QPushButton* button, QLineEdit* result,
                    const std::function<void()>& clear) {
  clear();
  watch.expect(result);
  watch.wait();
  watch.expect(result);
  const Clock::time_point start = Clock::now();
  press(button);
  if (!watch.wait()) std::exit(1);
  return millisecondsSince(start) * 1000.0;
}

void benchQt(int samples) {
  QtWindowSystem windows;
  PaintWatch watch;
  for (const Example& example : examples()) {
    if (!example.workedExample) continue;
    windows.openWindow(example.key);
    watch.expect();
    watch.wait();
    TopLevelWindow* window = windows.window(example.key);
    for (const auto& [box, text] : example.inputs) windows.writeText(example.key, box, text);
    auto* button = window->findChild<QPushButton*>(QStringLiteral("按钮1"));
    auto* result = window->findChild<QLineEdit*>(qtText(example.result));
    if (button != nullptr) press(button);
    const QString written = result != nullptr ? result->text() : QString();
    if (button == nullptr || written.isEmpty()) {
      std::fprintf(stderr, "click_bench: no result through Qt for %s\n", example.name.c_str());
      std::exit(1);
    }

    // The floor reads the same input boxes and writes the same text.
    PlainForm form(windowDefinition(example.key));
    form.show();
    watch.expect(&form);
    watch.wait();
    auto* floorButton = form.findChild<QPushButton*>(QStringLiteral("按钮1"));
    auto* floorResult = form.findChild<QLineEdit*>(qtText(example.result));
    std::vector<QLineEdit*> floorInputs;
    for (const auto& [box, text] : example.inputs) {
      auto* edit = form.findChild<QLineEdit*>(qtText(box));
      edit->setText(qtText(text));
      floorInputs.push_back(edit);
    }
    QObject::connect(floorButton, &QPushButton::clicked, floorButton, [&] {
      for (QLineEdit* edit : floorInputs) sink = static_cast<float>(edit->text().toUtf8().size());
      floorResult->setText(written);
    });

    const std::string figure = std::string("click to text, Qt, ") + example.name;
    printFigure(figure, "µs", "plain Qt form", "-");
    interleave(
        figure, [&] { press(button); }, [&] { press(floorButton); }, samples);

    const std::string painted = std::string("click to next frame, Qt, ") + example.name;
    printFigure(painted, "µs", "plain Qt form", "max<=16000");
    for (int k = 0; k < samples; ++k) {
      printSample(painted, "ours", clickToPaint(watch, button, result, [&] {
                    windows.writeText(example.key, example.result, "");
                  }));
      printSample(painted, "floor",
                  clickToPaint(watch, floorButton, floorResult, [&] { floorResult->clear(); }));
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = argc > 1 ? std::atoi(argv[1]) : 21;
  benchInMemory(samples);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  benchQt(samples);
  return 0;
}
