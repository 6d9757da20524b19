// SPDX-License-Identifier: MIT
// What the windows draw, read back from offscreen grabs: the 3-D edges, the
// captions that must not cover the boxes above them, and the face colour
// where a picture cannot be decoded.
#include <QImage>

#include "tests/ui/qt/qt_window_test.h"
#include "ui/qt/classic_colours.h"
#include "ui/qt/picture_box.h"
#include "ui/qt/picture_image.h"

namespace orvandel::testing {
namespace {

// Opens windows offscreen, grabs their pixels and compares them with the classic edge and face
// colours or with a reference image made from the same picture. A grab of the client area has that
// area's own coordinates, so a control's left and top from its definition address its pixels
// directly, as long as one logical pixel is one image pixel. The test of undecodable pictures
// swaps in its own definitions through makeSystem before it opens the window; the others use the
// real ones.
class WindowDrawingTest : public QtWindowTest {
 protected:
  // Brings the grab to one fixed pixel format, whatever format the platform's pixmaps have.
  static QImage grabClient(TopLevelWindow* window) {
    return window->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

// The point must lie inside the image. QColor ignores the alpha of a pixel value, so the colours
// compare as opaque ones.
QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

TEST_F(WindowDrawingTest, EditBoxesShowTheirSunkenEdgeAboveTheCaptionsBelowThem) {
  TopLevelWindow* window = open(WindowKey::DaubuissonWindow);
  const QImage image = grabClient(window);
  // Each box: the outer edge dark at the top and light at the bottom and
  // right, the inner edge shadow at the top; its own background inside.
  for (std::string_view name : {"编辑框1", "编辑框2", "编辑框3", "编辑框8"}) {
    SCOPED_TRACE(std::string(name));
    const ControlDefinition& c = *findControl(windowDefinition(WindowKey::DaubuissonWindow), name);
    // The last column inside the box, not the first one beyond it: left 10 and width 100 give 109.
    const int right = c.left + c.width - 1;
    const int bottom = c.top + c.height - 1;
    EXPECT_EQ(at(image, c.left + 10, c.top), kEdgeDark);
    EXPECT_EQ(at(image, c.left + 10, c.top + 1), kEdgeShadow);
    // Labels fill their own background, so a caption that overlapped the box from below and lay
    // above it would hide this line.
    EXPECT_EQ(at(image, c.left + 10, bottom), kEdgeLight);
    EXPECT_EQ(at(image, right, c.top + 10), kEdgeLight);
    // The edge takes offsets 0 and 1, so offset 3 is inside the box.
    EXPECT_EQ(at(image, c.left + 3, c.top + 3), toQColor(c.background));
  }
}

TEST_F(WindowDrawingTest, PictureBoxesHaveARaisedEdgeAroundASunkenOne) {
  TopLevelWindow* window = open(WindowKey::DaubuissonWindow);
  const QImage image = grabClient(window);
  const ControlDefinition& c =
      *findControl(windowDefinition(WindowKey::DaubuissonWindow), "图片框1");
  // The outer pair, light above and shadow below, makes the raised edge; the pair two pixels
  // further in, dark above and light below, makes the sunken one. In a box 50 high the rows read
  // are 0, 49, 2 and 47.
  EXPECT_EQ(at(image, c.left + 20, c.top), kEdgeLight);
  EXPECT_EQ(at(image, c.left + 20, c.top + c.height - 1), kEdgeShadow);
  EXPECT_EQ(at(image, c.left + 20, c.top + 2), kEdgeDark);
  EXPECT_EQ(at(image, c.left + 20, c.top + c.height - 3), kEdgeLight);
}

TEST_F(WindowDrawingTest, ADisabledBoxKeepsItsBackgroundAndGreysItsText) {
  TopLevelWindow* window = open(WindowKey::DaubuissonWindow);
  // The result box starts empty, so it needs a text before there is any colour to look for.
  ui().writeText(WindowKey::DaubuissonWindow, "编辑框8", "888888");
  const QImage box = control(window, "编辑框8")->grab().toImage();
  bool grey = false;
  bool black = false;
  // Leaves out three pixels on each side, because the edge lines have dark and grey tones of their
  // own.
  for (int y = 3; y < box.height() - 3; ++y) {
    for (int x = 3; x < box.width() - 3; ++x) {
      const QColor colour(box.pixel(x, y));
      // Red stands for the brightness: 61 to 199 counts as grey and below 40 as black. The
      // smoothed rims of black letters would be grey as well, so the second flag is needed to rule
      // out black text.
      grey = grey || (colour.red() < 200 && colour.red() > 60);
      black = black || colour.red() < 40;
    }
  }
  EXPECT_TRUE(grey) << "the text is drawn in grey";
  EXPECT_FALSE(black) << "no black text in a disabled box";
  EXPECT_EQ(QColor(box.pixel(4, 4)), QColor(Qt::white));
}

// Not a JPEG beyond its first segment.
const unsigned char kGarbage[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};

TEST_F(WindowDrawingTest, PicturesThatCannotBeDecodedLeaveTheFaceColour) {
  // The first third of the real picture's bytes: data that begins properly and then breaks off.
  static const std::span<const unsigned char> truncated =
      MainBackgroundPicture.encoded.first(MainBackgroundPicture.encoded.size() / 3);
  static const PictureAsset kTruncated{"Truncated", truncated, 582, 460};
  static const PictureAsset kCorrupt{"Corrupt", kGarbage, 312, 72};
  // Static like the rest, since the definitions point to one another and the lookup hands out a
  // reference.
  static const ControlDefinition kControls[] = {pictureBox("图片框1", 10, 10, 100, 50, &kCorrupt)};
  static const WindowDefinition kBroken{.key = WindowKey::MainWindow,
                                        .title = "损坏",
                                        .width = 300,
                                        .height = 200,
                                        .backgroundPicture = &kTruncated,
                                        .backgroundMode = BackgroundMode::Stretched,
                                        .controls = kControls};
  makeSystem([](WindowKey key) -> const WindowDefinition& {
    return key == WindowKey::MainWindow ? kBroken : windowDefinition(key);
  });
  TopLevelWindow* window = open(WindowKey::MainWindow);
  ASSERT_NE(window, nullptr);
  // The window has opened all the same: a bad picture is no reason to refuse the window, unlike a
  // duplicate control name.
  EXPECT_FALSE(window->clientArea()->hasPicture());
  auto* box = dynamic_cast<PictureBox*>(control(window, "图片框1"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->hasPicture());
  const QImage image = grabClient(window);
  // The picture box spans 100 by 50 from (10, 10), so (60, 35) is its centre; the other two points
  // lie on the client area outside it.
  for (QPoint p : {QPoint(0, 0), QPoint(200, 150), QPoint(60, 35)}) {
    EXPECT_EQ(at(image, p.x(), p.y()), kFaceColour) << p.x() << "," << p.y();
  }
}

TEST_F(WindowDrawingTest, TheMainPictureIsStretchedOverTheWholeClientArea) {
  TopLevelWindow* window = open(WindowKey::MainWindow);
  const QImage image = grabClient(window);
  // Scaled to the size of the grab, so the same x and y can be read in both images.
  const QImage expected = smoothlyScaled(decodePicture(&MainBackgroundPicture), image.size());
  ASSERT_FALSE(expected.isNull());
  for (int y = 0; y < image.height(); y += 9) {
    for (int x = 0; x < image.width(); x += 9) {
      // The first difference ends the test, so a wrong scale does not report a failure for each
      // sample.
      ASSERT_EQ(at(image, x, y), at(expected, x, y)) << x << "," << y;
    }
  }
}

TEST_F(WindowDrawingTest, TheNotesPageIsTiledFromTheTopLeftCorner) {
  TopLevelWindow* window = open(WindowKey::FormulaNotesWindow);
  const QImage image = grabClient(window);
  const QImage page = decodePicture(&FormulaNotesPicture);
  ASSERT_FALSE(page.isNull());
  // Wider than the page: the right strip repeats the page's left columns.
  ASSERT_GT(image.width(), page.width());
  for (int y = 0; y < image.height(); y += 9) {
    for (int x = 0; x < image.width(); x += 5) {
      // Tiling from the corner makes column x show page column x modulo the page width: with a
      // page 400 wide, x = 405 has to show column 5.
      ASSERT_EQ(at(image, x, y), at(page, x % page.width(), y % page.height())) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace orvandel::testing
