/*
 * Tests the faders that cover the screen with many parts: stripes that fill from the sides, and
 * square cells that fade in random order or outwards from a point. Wave and Squares build a fader
 * on an inactive root, set its fields and then activate it, so its copies are made from complete
 * settings. The tests call Show or Hide, step game time and read the stripes, cells and callbacks.
 * A new Show or Hide cancels the one still running, and several tests rely on that.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/scene_faders/FaderRandomSquareAnimation.h"
#include "game/scene_faders/FaderWaveAnimation.h"
#include "game/scene_faders/FaderWaveSquareAnimation.h"
#include "tests/game/scene_faders/FaderWorld.h"

namespace {

using namespace Vellum::SceneFaders;

// Stripe and cell templates are inactive objects in the scene: copies are made active.
class GridFaderTest : public fader_test::FaderWorld {
 protected:
  engine::Image& Template(const std::string& name, const glm::vec4& colour) {
    engine::Image& image = UiImage(name, templates());
    image.SetColor(colour);
    return image;
  }
  // Made on first use and shared afterwards, so two faders built in one test take their templates
  // from the same inactive parent.
  engine::GameObject* templates() {
    if (!templates_) {
      templates_ = &Ui("Templates");
      templates_->SetActive(false);
    }
    return templates_;
  }

  FaderWaveAnimation& Wave(float count, int templateCount) {
    engine::GameObject& root = Ui("Wave");
    // Switched off before the component is added; on an active root the fader would wake with no
    // templates or parent set.
    root.SetActive(false);
    auto& wave = root.AddComponent<FaderWaveAnimation>();
    for (int i = 0; i < templateCount; ++i) wave.wavePrefabs.push_back(&Template("Stripe", glm::vec4(1.0f)));
    wave.waveParrent = &Ui("Stripes", &root).AddComponent<engine::VerticalLayoutGroup>();
    wave.loadingText = &Ui("Loading", &root).AddComponent<engine::CanvasGroup>();
    wave.waveCount = count;
    wave.animationTime = 0.5f;
    // The templates sit outside the active tree; the copies must come out active.
    for (auto& prefab : wave.wavePrefabs) prefab->gameObject().transform().SetParent(nullptr);
    root.SetActive(true);
    return wave;
  }

  static void FullScreen(engine::GameObject& go) {
    go.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    go.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  }
  // Rows fill the grid and cells fill their row.
  static void Controlling(engine::LayoutGroup& group) {
    group.childControlWidth = true;
    group.childControlHeight = true;
  }

  // Works for both square faders, which share these fields. The cell size is in pixels, and the
  // second number is a share that decides how many cells start in a frame.
  template <class T>
  T& Squares(float cellSize, float perRow) {
    engine::GameObject& root = Ui("Squares");
    FullScreen(root);
    root.SetActive(false);
    auto& squares = root.AddComponent<T>();
    // The order matters: the checker test expects even rows to begin with the second template,
    // Light, and odd rows with the first, Dark.
    squares.horizontalPartPrefabs = {&Template("Dark", {0, 0, 0, 1}), &Template("Light", {1, 1, 1, 1})};
    engine::GameObject& row = Ui("Row", templates());
    Controlling(row.AddComponent<engine::HorizontalLayoutGroup>());
    squares.verticalPartPrefab = row.GetComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject& grid = Ui("Grid", &root);
    FullScreen(grid);
    Controlling(grid.AddComponent<engine::VerticalLayoutGroup>());
    squares.partParrent = &grid.transform();
    squares.loadingText = &Ui("Loading", &root).AddComponent<engine::CanvasGroup>();
    squares.partCountCoef = cellSize;
    squares.partsPerIterationCoef = perRow;
    root.SetActive(true);
    return squares;
  }

 private:
  engine::GameObject* templates_ = nullptr;
};

TEST_F(GridFaderTest, StripesAreCountRoundedUpAndFillFromAlternatingSides) {
  // Two templates turn on the alternation of sides, and 4.5 stripes round up to 5.
  FaderWaveAnimation& wave = Wave(4.5f, 2);
  ASSERT_EQ(wave.stripes().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(wave.stripes()[i]->imageType, engine::ImageType::Filled);
    EXPECT_EQ(wave.stripes()[i]->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(wave.stripes()[i]->fillOrigin, i % 2 == 0 ? 1 : 0) << "even from the right, odd from the left";
    EXPECT_TRUE(wave.stripes()[i]->gameObject().activeInHierarchy());
  }
  FaderWaveAnimation& single = Wave(3.0f, 1);
  ASSERT_EQ(single.stripes().size(), 3u);
  for (const auto& stripe : single.stripes()) EXPECT_EQ(stripe->fillOrigin, 1) << "one template: all from the right";
}

TEST_F(GridFaderTest, StripesFillToCoverAndEmptyToUncoverAndANewCallCancels) {
  FaderWaveAnimation& wave = Wave(3.0f, 2);
  // Empties the stripes first, so the fill read a quarter of a second later is all the work of
  // Show.
  wave.HideImmediately();
  Callback covered;
  Callback uncovered;
  wave.Show(Note(covered));
  StepSeconds(0.25);
  // 0.25 s of the 0.5 s animation is half the fill. One frame is 1/60 s, or about 0.033 of the
  // fill, so the tolerance of 0.05 allows one frame of offset.
  EXPECT_NEAR(wave.stripes()[0]->fillAmount(), 0.5f, 0.05f) << "linear";
  ASSERT_TRUE(StepUntil([&] { return covered.calls > 0; }));
  for (const auto& stripe : wave.stripes()) EXPECT_FLOAT_EQ(stripe->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(wave.loadingText->alpha(), 1.0f);

  Callback cancelled;
  wave.Hide(Note(cancelled));
  StepSeconds(0.2);
  // The first Hide is 0.2 s into its 0.5 s here. The following second is long enough for both
  // callbacks, so a count of zero means the first was really dropped.
  wave.Hide(Note(uncovered));
  StepSeconds(1.0);
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(uncovered.calls, 1);
  for (const auto& stripe : wave.stripes()) EXPECT_FLOAT_EQ(stripe->fillAmount(), 0.0f);
}

TEST_F(GridFaderTest, TheGridIsSizedByTheScreenAndCheckered) {
  auto& squares = Squares<FaderRandomSquareAnimation>(120.0f, 0.5f);
  ASSERT_EQ(squares.cells().size(), 9u * 16u) << "1080 x 1920 in cells of 120";
  // Half of the 16 cells along the height, not of the 9 across.
  EXPECT_EQ(squares.cellsPerFrame(), 8);
  // Dark has a red value of 0 and Light of 1, so red alone tells them apart.
  const auto dark = [&](std::size_t i) { return squares.cells()[i]->color().r < 0.5f; };
  EXPECT_FALSE(dark(0)) << "even rows start with the second template";
  EXPECT_TRUE(dark(1));
  // With nine cells in a row, index 9 is the first cell of the second row.
  EXPECT_TRUE(dark(9)) << "odd rows with the first";
  EXPECT_FALSE(dark(10));

  // Changed before the second fader is built, as the grid takes its size from the screen at that
  // moment: 300 / 100 gives 3 columns and 500 / 100 gives 5 rows.
  engine::Screen::SetSizeInternal(300, 500, false);
  auto& few = Squares<FaderRandomSquareAnimation>(100.0f, 0.1f);
  EXPECT_EQ(few.cells().size(), 3u * 5u);
  EXPECT_EQ(few.cellsPerFrame(), 1) << "a share that rounds to none still steps on";
}

TEST_F(GridFaderTest, CellsStartOneThenAFewPerFrameAndTheCallbackComesBeforeTheLastFade) {
  auto& squares = Squares<FaderRandomSquareAnimation>(120.0f, 0.5f);
  squares.HideImmediately();
  Step();
  Callback covered;
  squares.Show(Note(covered));
  int startedNow = 0;
  for (const auto& cell : squares.cells()) startedNow += cell->alpha() > 0.0f ? 1 : 0;
  std::vector<int> perFrame;
  std::size_t started = 0;
  // The limit of 100 frames ends the loop if the callback never comes. The cover needs far fewer:
  // one cell, then 17 batches of 8 make 137 of the 144, and one more batch takes the last 7.
  while (covered.calls == 0 && perFrame.size() < 100) {
    Step();
    std::size_t now = 0;
    for (const auto& cell : squares.cells()) now += cell->alpha() > 0.0f ? 1 : 0;
    // Alpha only rises during a cover, so the growth of the visible count is the number of cells
    // that appeared in this frame.
    perFrame.push_back(static_cast<int>(now - started));
    started = now;
  }
  ASSERT_EQ(covered.calls, 1);
  // The first fade is started in the call and the rest eight a frame; a fade shows from the
  // frame after it started.
  EXPECT_EQ(startedNow, 0);
  ASSERT_GE(perFrame.size(), 3u);
  EXPECT_EQ(perFrame[0], 1);
  EXPECT_EQ(perFrame[1], 8);
  EXPECT_TRUE(std::any_of(squares.cells().begin(), squares.cells().end(), [](const auto& cell) {
    return cell->alpha() < 1.0f;
  })) << "called back while the last cells still fade";
  StepSeconds(0.2);
  for (const auto& cell : squares.cells()) EXPECT_FLOAT_EQ(cell->alpha(), 1.0f);
}

TEST_F(GridFaderTest, ANewCallCancelsTheCellTaskAndItsCallback) {
  auto& squares = Squares<FaderRandomSquareAnimation>(120.0f, 0.5f);
  squares.HideImmediately();
  Step();
  Callback covered;
  Callback uncovered;
  squares.Show(Note(covered));
  // At eight cells a frame, three frames start at most 25 of the 144, so the task is still handing
  // out cells when Hide arrives.
  Step(3);
  squares.Hide(Note(uncovered));
  StepSeconds(1.0);
  EXPECT_EQ(covered.calls, 0);
  EXPECT_EQ(uncovered.calls, 1);
  for (const auto& cell : squares.cells()) EXPECT_FLOAT_EQ(cell->alpha(), 0.0f);
}

TEST_F(GridFaderTest, RandomCellsComeInANewOrderEachTime) {
  auto& squares = Squares<FaderRandomSquareAnimation>(120.0f, 0.5f);
  Step();
  // Taken by value, as are the lists below; a reference would follow the fader's own list when the
  // next call shuffles it.
  const auto built = squares.cells();
  // An empty callback is a valid argument: the caller need not wait for the end.
  squares.Show({});
  const auto first = squares.cells();
  squares.Hide({});
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), built.begin()));
  EXPECT_NE(first, built);
  EXPECT_NE(squares.cells(), first);
}

TEST_F(GridFaderTest, TheWaveSpreadsFromARandomPointNearestFirst) {
  auto& squares = Squares<FaderWaveSquareAnimation>(120.0f, 0.5f);
  Step(2);  // laid out
  // Seeding twice with the same number lets the test draw the fader's start point in advance. It
  // holds as long as Show draws x and then y, with these ranges, before any other random number.
  engine::Random::InitState(11);
  const glm::vec2 start(static_cast<float>(engine::Random::Range(0, 1080)),
                        static_cast<float>(engine::Random::Range(0, 1920)));
  engine::Random::InitState(11);
  squares.Show({});
  // Below any distance, so the first cell always passes.
  float last = -1.0f;
  for (const auto& cell : squares.cells()) {
    const glm::vec3 p = cell->transform().position();
    const float d = glm::distance(glm::vec2(p.x, p.y), start);
    EXPECT_GE(d, last - 1e-3f);
    last = d;
  }
  const glm::vec3 nearest = squares.cells().front()->transform().position();
  // A point inside a 120 pixel cell is at most about 85 pixels from its centre, half the diagonal,
  // so 120 leaves room.
  EXPECT_LT(glm::distance(glm::vec2(nearest.x, nearest.y), start), 120.0f) << "the cell under the point comes first";
}

}  // namespace
