/*
 * Drives tweens through a headless runtime in steps of 0.1 s and compares properties, completion
 * counts and handles after a chosen number of frames. A test builds a Rig, starts tweens, advances
 * the frames, then reads the property back. With a one-second linear tween from 0 to 10 the value
 * equals the number of frames, which makes the expected numbers readable. Several tests change the
 * set of tweens while it is in use: from callbacks, by destroying targets and from a component's
 * Update.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenTarget;

constexpr float kFrame = 0.1f;
// Allows for the rounding that builds up when 0.1 s steps are added; several tests compare end
// values exactly instead.
constexpr float kNear = 1e-4f;

// Stand-ins for the UI toolkit's canvas group and image: only their accessors matter here.
class AlphaThing : public engine::Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

 private:
  float alpha_ = 1;
};

class ColorThing : public engine::Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  Color color_ = Color::White();
};

// A scene with one object, advanced in frames of 0.1 s.
struct Rig {
  engine::HeadlessDriver driver;
  // Bound from driver, so driver has to stay declared above it: members are initialised in
  // declaration order.
  engine::Tweens& tweens = driver.runtime().Get<engine::Tweens>();
  engine::GameObject* object = driver.scene().CreateObject("o");
  int completions = 0;

  void Frames(int n) { driver.Advance(n, kFrame); }
  engine::Transform& transform() { return object->transform(); }
  float X() { return transform().localPosition().x; }
  // The returned callback holds a pointer to this Rig, so the Rig must stay in place for as long
  // as a tween may still call it.
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
  // Local x from 0 to 10 in `seconds`.
  Tween MoveX(float seconds = 1.0f) {
    return tweens.LocalMove(transform(), {10, 0, 0}, seconds).OnComplete(Count());
  }
};

TEST(Tweens, ValueAtChosenFramesAndOneCompletionAtTheEnd) {
  struct Case {
    std::optional<Ease> ease;
    int frames;
    float x;
    int completions;
  };
  // After 5 of 10 frames t is 0.5: linear gives 5, ease-out quad 10 * 0.75 = 7.5, and kOutBack
  // overshoots to 10.876975. The 14-frame row shows that a finished tween neither moves on nor
  // completes twice.
  const Case cases[] = {
      {Ease::kLinear, 0, 0, 0},   {Ease::kLinear, 1, 1, 0},           {Ease::kLinear, 5, 5, 0},
      {Ease::kLinear, 9, 9, 0},   {Ease::kLinear, 10, 10, 1},         {Ease::kLinear, 14, 10, 1},
      {std::nullopt, 5, 7.5f, 0},  // the default curve is ease-out quad
      {std::nullopt, 10, 10, 1},  {Ease::kOutBack, 5, 10.876975f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, ease " +
                 (c.ease ? std::to_string(int(*c.ease)) : "default"));
    Rig rig;
    Tween tween = rig.MoveX();
    if (c.ease) tween.SetEase(*c.ease);
    rig.Frames(c.frames);
    EXPECT_NEAR(rig.X(), c.x, kNear);
    EXPECT_EQ(rig.completions, c.completions);
    EXPECT_EQ(tween.active(), c.completions == 0);
  }
}

TEST(Tweens, TheEndValueIsExactAndTheCallbackSeesIt) {
  Rig rig;
  rig.transform().SetLocalPosition({0.1f, 0, 0});
  float seen = 0;
  // Three float steps of 0.1 s need not add up to exactly 0.3, and interpolating from 0.1 may
  // round, so equality here requires the end value itself to be written before the callback runs.
  rig.tweens.LocalMove(rig.transform(), {0.3f, 0, 0}, 0.3f).OnComplete([&] { seen = rig.X(); });
  rig.Frames(3);
  EXPECT_EQ(seen, 0.3f);
  EXPECT_EQ(rig.X(), 0.3f);
}

TEST(Tweens, ADelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
  Rig rig;
  // The delay takes frames 1 and 2 and the move frames 3 to 6. The start is read as 2, not 0, so
  // two frames into the move x is 2 + 8 / 2 = 6.
  rig.MoveX(0.4f).SetDelay(0.2f).SetEase(Ease::kLinear);
  rig.Frames(1);
  EXPECT_EQ(rig.X(), 0);
  rig.transform().SetLocalPosition({2, 0, 0});
  rig.Frames(1);
  EXPECT_NEAR(rig.X(), 2, kNear);
  rig.Frames(2);
  EXPECT_NEAR(rig.X(), 6, kNear);
  EXPECT_EQ(rig.completions, 0);
  rig.Frames(2);
  EXPECT_NEAR(rig.X(), 10, kNear);
  EXPECT_EQ(rig.completions, 1);
}

TEST(Tweens, KillStopsTheTargetsTweensWithOrWithoutCompleting) {
  struct Case {
    float delay;
    bool complete;
    float x;
    float scale;
    int completions;
  };
  // Three frames in, the undelayed move is at 3 and the scale, on the default ease-out quad, at 1
  // + (1 - 0.7 * 0.7) = 1.51. With a 0.5 s delay neither has begun, yet completing still takes
  // both to their ends.
  const Case cases[] = {
      {0, false, 3, 1.51f, 0}, {0, true, 10, 2, 1}, {0.5f, false, 0, 1, 0}, {0.5f, true, 10, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delay) + (c.complete ? " complete" : " no complete"));
    Rig rig;
    engine::GameObject* other = rig.driver.scene().CreateObject("other");
    rig.MoveX().SetDelay(c.delay).SetEase(Ease::kLinear);
    rig.tweens.LocalScale(rig.transform(), {2, 2, 2}, 1).SetDelay(c.delay);
    rig.tweens.LocalMove(other->transform(), {10, 0, 0}, 1).SetEase(Ease::kLinear);
    rig.Frames(3);

    EXPECT_EQ(rig.tweens.Kill(rig.transform(), c.complete), 2);
    EXPECT_NEAR(rig.X(), c.x, kNear);
    EXPECT_EQ(rig.completions, c.completions);
    EXPECT_FALSE(rig.tweens.IsTweening(rig.transform()));
    EXPECT_NEAR(rig.transform().localScale().x, c.scale, kNear);

    rig.Frames(10);
    EXPECT_NEAR(rig.X(), c.x, kNear);
    EXPECT_EQ(rig.completions, c.completions);
    EXPECT_EQ(other->transform().localPosition().x, 10.0f);
  }
}

TEST(Tweens, ACallbackMayKillTheTweensOfItsOwnTarget) {
  // As a fade effect does: its completion restores the target, which completes the
  // target's tweens once more.
  Rig rig;
  int scale_completions = 0;
  rig.tweens.LocalMove(rig.transform(), {10, 0, 0}, 1).OnComplete([&] {
    ++rig.completions;
    // Runs inside the outer Kill below, while that call is still working through the same target.
    rig.tweens.Kill(rig.transform(), true);
  });
  rig.tweens.LocalScale(rig.transform(), {3, 3, 3}, 1).OnComplete([&] { ++scale_completions; });
  rig.Frames(2);

  // Both tweens count in the outer result even though the nested call asks for the same ones, and
  // each callback still fires once.
  EXPECT_EQ(rig.tweens.Kill(rig.transform(), true), 2);
  EXPECT_EQ(rig.X(), 10.0f);
  EXPECT_EQ(rig.transform().localScale(), glm::vec3(3));
  EXPECT_EQ(rig.completions, 1);
  EXPECT_EQ(scale_completions, 1);
  EXPECT_EQ(rig.tweens.activeCount(), 0);
}

TEST(Tweens, ACallbackMayKillATweenFurtherOnInTheSameStep) {
  Rig rig;
  engine::GameObject* other = rig.driver.scene().CreateObject("other");
  // Created first and half a second long, so it completes in frame 5, in the same step in which
  // the move would go from 4 to 5.
  rig.tweens.LocalScale(rig.transform(), {2, 2, 2}, 0.5f).OnComplete([&] {
    rig.tweens.Kill(other->transform());
  });
  Tween later = rig.tweens.LocalMove(other->transform(), {10, 0, 0}, 1).SetEase(Ease::kLinear);
  rig.Frames(5);
  EXPECT_FALSE(later.active());
  EXPECT_NEAR(other->transform().localPosition().x, 4, kNear);  // not moved in the step that killed it
}

TEST(Tweens, ACallbackThatStartsATweenStartsItCountingInTheNextFrame) {
  Rig rig;
  int second_completions = 0;
  Tween second;
  rig.MoveX(0.5f).SetEase(Ease::kLinear).OnComplete([&] {
    // The new tween runs the same property back from 10 to 0, so a frame counted too early would
    // show as x below 10 right after the fifth frame.
    second = rig.tweens.LocalMove(rig.transform(), {0, 0, 0}, 0.3f).SetEase(Ease::kLinear).OnComplete([&] {
      ++second_completions;
    });
  });
  rig.Frames(5);
  EXPECT_EQ(rig.X(), 10.0f);
  EXPECT_TRUE(second.active());
  rig.Frames(1);
  EXPECT_NEAR(rig.X(), 10 - 10 / 3.0f, kNear);
  rig.Frames(1);
  EXPECT_EQ(second_completions, 0);
  rig.Frames(1);
  EXPECT_EQ(rig.X(), 0.0f);
  EXPECT_EQ(second_completions, 1);
}

TEST(Tweens, ATweenOfADestroyedTargetStopsSilently) {
  Rig rig;
  auto* group = rig.object->AddComponent<AlphaThing>();
  Tween move = rig.MoveX();
  rig.tweens.Fade(*group, 0, 1).OnComplete(rig.Count());
  rig.Frames(3);

  engine::Destroy(rig.object);
  rig.Frames(1);
  EXPECT_FALSE(move.active());
  EXPECT_EQ(rig.tweens.activeCount(), 0);
  // Asking for completion must not reach the dead target: KillAll finds nothing left, and the old
  // handle can still be called without firing the callback.
  EXPECT_EQ(rig.tweens.KillAll(true), 0);
  move.Kill(true);
  rig.Frames(10);
  EXPECT_EQ(rig.completions, 0);
}

TEST(Tweens, ADestroyedComponentStopsOnlyItsOwnTweens) {
  Rig rig;
  auto* group = rig.object->AddComponent<AlphaThing>();
  // Both tweens share one counter, so a final count of 1 tells that the fade's callback stayed
  // silent.
  rig.tweens.Fade(*group, 0, 1).OnComplete(rig.Count());
  rig.MoveX().SetEase(Ease::kLinear);
  rig.Frames(2);
  engine::Destroy(group);
  rig.Frames(8);
  EXPECT_EQ(rig.X(), 10.0f);
  EXPECT_EQ(rig.completions, 1);  // the move's, not the fade's
}

TEST(Tweens, ReadyMadeTweensMoveTheirPropertyHalfwayAndToTheEnd) {
  using Read = std::function<glm::vec4(Rig&)>;
  // Every property is read as a vec4 so that one loop can compare them: a lone alpha fills all
  // four components, shorter vectors are padded with 0.
  struct Case {
    const char* what;
    std::function<Tween(Rig&)> start;
    Read read;
    glm::vec4 half;
    glm::vec4 end;
  };
  auto rect = [](Rig& rig) -> engine::RectTransform& {
    return *rig.driver.scene().CreateObject("ui", nullptr, true)->rectTransform();
  };
  // Set by the start function of the anchored-position case and used by its read function, so
  // start has to run first; it points into the Rig of that run.
  engine::RectTransform* ui = nullptr;
  const Case cases[] = {
      {"local move",
       [](Rig& rig) {
         return rig.tweens.LocalMove(rig.transform(), {4, -2, 6}, 1);
       },
       [](Rig& rig) { return glm::vec4(rig.transform().localPosition(), 0); },
       {2, -1, 3, 0},
       {4, -2, 6, 0}},
      {"local scale",
       [](Rig& rig) {
         return rig.tweens.LocalScale(rig.transform(), {3, 1, 0}, 1);
       },
       [](Rig& rig) { return glm::vec4(rig.transform().localScale(), 0); },
       {2, 1, 0.5f, 0},
       {3, 1, 0, 0}},
      {"local rotation",
       [](Rig& rig) {
         return rig.tweens.LocalRotate(rig.transform(), engine::Transform::EulerToQuat({0, 90, 0}), 1);
       },
       [](Rig& rig) { return glm::vec4(rig.transform().localEulerAngles(), 0); },
       {0, 45, 0, 0},
       {0, 90, 0, 0}},
      {"anchored position",
       [&](Rig& rig) {
         ui = &rect(rig);
         return rig.tweens.AnchorPos(*ui, {100, -50}, 1);
       },
       [&](Rig&) { return glm::vec4(ui->anchoredPosition(), 0, 0); },
       {50, -25, 0, 0},
       {100, -50, 0, 0}},
      {"fade of an alpha",
       [](Rig& rig) { return rig.tweens.Fade(*rig.object->AddComponent<AlphaThing>(), 0.2f, 1); },
       [](Rig& rig) { return glm::vec4(rig.object->GetComponent<AlphaThing>()->alpha()); }, glm::vec4(0.6f),
       glm::vec4(0.2f)},
      {"fade of a colour keeps the tint",
       [](Rig& rig) {
         auto* image = rig.object->AddComponent<ColorThing>();
         // A tint other than white shows whether the fade leaves r, g and b alone.
         image->SetColor({1, 0.5f, 0, 1});
         return rig.tweens.Fade(*image, 0, 1);
       },
       [](Rig& rig) { return rig.object->GetComponent<ColorThing>()->color().vec(); },
       {1, 0.5f, 0, 0.5f},
       {1, 0.5f, 0, 0}},
      {"colour",
       [](Rig& rig) {
         return rig.tweens.ColorTo(*rig.object->AddComponent<ColorThing>(), {0, 0, 1, 0.5f}, 1);
       },
       [](Rig& rig) { return rig.object->GetComponent<ColorThing>()->color().vec(); },
       {0.5f, 0.5f, 1, 0.75f},
       {0, 0, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    c.start(rig).SetEase(Ease::kLinear).OnComplete(rig.Count());
    rig.Frames(5);
    glm::vec4 half = c.read(rig);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 1e-3f) << i;
    rig.Frames(5);
    EXPECT_EQ(c.read(rig), c.end);
    EXPECT_EQ(rig.completions, 1);
  }
}

TEST(Tweens, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    int frames;
    float value;
    int completions;
  };
  // One loop is 10 frames. Frame 13 is 0.3 into the second loop: restart gives 3, yoyo runs back
  // to 10 - 3 = 7. Frame 95 is halfway through the tenth loop, and an endless tween has not
  // completed.
  const Case cases[] = {
      {"restart, in the second loop", 3, LoopType::kRestart, 13, 3, 0},
      {"restart, at the end", 3, LoopType::kRestart, 30, 10, 1},
      {"yoyo, on the way back", 2, LoopType::kYoyo, 13, 7, 0},
      {"yoyo, an even count ends at the start", 2, LoopType::kYoyo, 20, 0, 1},
      {"yoyo, an odd count ends at the end", 3, LoopType::kYoyo, 30, 10, 1},
      {"forever", -1, LoopType::kRestart, 95, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    float value = 0;
    // The address of value identifies the target, while the getter and setter do the reading and
    // writing; value has to outlive the frames run here.
    rig.tweens
        .To<float>(
            TweenTarget::Key(&value), [&] { return value; }, [&](float v) { value = v; }, 10, 1)
        .SetEase(Ease::kLinear)
        .SetLoops(c.loops, c.type)
        .OnComplete(rig.Count());
    rig.Frames(c.frames);
    EXPECT_NEAR(value, c.value, kNear);
    EXPECT_EQ(rig.completions, c.completions);
  }
}

TEST(Tweens, AnEndlessLoopEndsWhenKilledAndCompletesToItsEnd) {
  Rig rig;
  float value = 0;
  Tween tween = rig.tweens
                    .To<float>(
                        TweenTarget::Key(&value), [&] { return value; }, [&](float v) { value = v; }, 10, 1)
                    .SetLoops(-1)
                    .OnComplete(rig.Count());
  // Over four loops have passed by now; the single completion counted after the kill shows that
  // the end of a loop is not one.
  rig.Frames(42);
  EXPECT_TRUE(rig.tweens.IsTweening(TweenTarget::Key(&value)));
  tween.Kill(true);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(rig.completions, 1);
  EXPECT_FALSE(rig.tweens.IsTweening(TweenTarget::Key(&value)));
}

TEST(Tweens, AZeroLengthTweenLandsOnItsEndInTheNextStep) {
  Rig rig;
  rig.MoveX(0);
  EXPECT_EQ(rig.X(), 0);
  rig.Frames(1);
  EXPECT_EQ(rig.X(), 10.0f);
  EXPECT_EQ(rig.completions, 1);
}

TEST(Tweens, ATweenMadeDuringUpdateStartsCountingInTheNextFrame) {
  struct Starter : engine::Component {
    void Update() override {
      // Update runs again in the later frames; the flag keeps it from starting a second tween.
      if (!started) engine::Tweens::Current().LocalMove(transform(), {10, 0, 0}, 1).SetEase(Ease::kLinear);
      started = true;
    }
    bool started = false;
  };
  Rig rig;
  rig.object->AddComponent<Starter>();
  rig.Frames(1);
  EXPECT_EQ(rig.X(), 0);
  // Frame 1 made the tween but did not advance it, so after five frames x is 4 rather than 5.
  rig.Frames(4);
  EXPECT_NEAR(rig.X(), 4, kNear);
}

}  // namespace
