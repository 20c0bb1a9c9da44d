/*
 * Teaches the component registry to read the UI's enums, structs and components from JSON.
 * RegisterUiComponents adds the enum names and struct converters, then registers the component
 * types whose fields use them. A struct converter runs its fill function over an ObjectReader,
 * which stops at the first failure and leaves the message in the FieldContext.
 */
#include "engine/ui/ui_components.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Reads the members of a JSON object one by one; members left out keep their defaults.
class ObjectReader {
 public:
  // Keeps references only, so a reader must not outlive the converter call that creates it.
  ObjectReader(const nlohmann::json& value, FieldContext& context) : value_(value), context_(context) {}

  // True means carry on, and that includes an absent key, which leaves out untouched. After one
  // failure each later call returns false at once, so the first message stands.
  template <class V>
  bool Read(const char* key, V& out) {
    if (!ok_) return false;
    auto it = value_.find(key);
    if (it == value_.end()) return true;
    std::optional<V> read = context_.registry().Convert<V>(*it, context_);
    if (!read) {
      // Takes the inner message and records it again behind the key, so a bad frame time reads
      // "frameTime: " followed by the cause.
      context_.Fail(fmt::format("{}: {}", key, context_.TakeFailure()));
      ok_ = false;
      return false;
    }
    out = std::move(*read);
    return true;
  }

  // Fails on members the struct does not have, so a typo is reported rather than ignored.
  bool Only(std::initializer_list<const char*> keys) {
    // The ok_ test ends the loop at the first unknown member, so one typo is reported at a time.
    for (auto it = value_.begin(); ok_ && it != value_.end(); ++it) {
      bool known = false;
      for (const char* key : keys) known = known || it.key() == key;
      if (!known) {
        context_.Fail(fmt::format("unknown member '{}'", it.key()));
        ok_ = false;
      }
    }
    return ok_;
  }

  bool ok() const { return ok_; }

 private:
  const nlohmann::json& value_;
  FieldContext& context_;
  bool ok_ = true;
};

// Wraps a fill function as the converter for V. Values are read into a local V and returned only
// if the whole fill succeeds, so a half-read struct does not reach the caller.
template <class V, class Fill>
void AddStructConverter(ComponentRegistry& registry, Fill fill) {
  registry.AddConverter<V>([fill](const nlohmann::json& value, FieldContext& context) -> std::optional<V> {
    if (!value.is_object()) return context.Fail("expected an object");
    V out;
    ObjectReader reader(value, context);
    // The reader has already recorded the reason in the context, so no message is added here.
    if (!fill(reader, out)) return std::nullopt;
    return out;
  });
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  // The strings in these tables are the spellings data must use; renaming one breaks data that
  // still has the old name.
  registry.AddEnum<Image::Type>(
      {{"simple", Image::Type::kSimple}, {"sliced", Image::Type::kSliced}, {"filled", Image::Type::kFilled}});
  registry.AddEnum<Image::FillMethod>({{"horizontal", Image::FillMethod::kHorizontal},
                                       {"vertical", Image::FillMethod::kVertical},
                                       {"radial360", Image::FillMethod::kRadial360}});
  registry.AddEnum<HorizontalAlign>({{"left", HorizontalAlign::kLeft},
                                     {"center", HorizontalAlign::kCenter},
                                     {"right", HorizontalAlign::kRight}});
  registry.AddEnum<VerticalAlign>(
      {{"top", VerticalAlign::kTop}, {"middle", VerticalAlign::kMiddle}, {"bottom", VerticalAlign::kBottom}});
  registry.AddEnum<HorizontalOverflow>(
      {{"wrap", HorizontalOverflow::kWrap}, {"overflow", HorizontalOverflow::kOverflow}});
  registry.AddEnum<VerticalOverflow>(
      {{"truncate", VerticalOverflow::kTruncate}, {"overflow", VerticalOverflow::kOverflow}});
  registry.AddEnum<Selectable::Transition>({{"none", Selectable::Transition::kNone},
                                            {"colorTint", Selectable::Transition::kColorTint},
                                            {"spriteSwap", Selectable::Transition::kSpriteSwap}});

  AddStructConverter<Selectable::ColorBlock>(registry, [](ObjectReader& r, Selectable::ColorBlock& c) {
    // Only runs first, so a misspelt member is reported before any value is converted, and the &&
    // chain stops at the first failure. A new field needs its key in both the Only list and a Read
    // call: without the first it is rejected, without the second it is silently ignored.
    return r.Only({"normal", "highlighted", "pressed", "selected", "disabled", "colorMultiplier",
                   "fadeDuration"}) &&
           r.Read("normal", c.normal) && r.Read("highlighted", c.highlighted) &&
           r.Read("pressed", c.pressed) && r.Read("selected", c.selected) && r.Read("disabled", c.disabled) &&
           r.Read("colorMultiplier", c.color_multiplier) && r.Read("fadeDuration", c.fade_duration);
  });
  AddStructConverter<Selectable::SpriteState>(registry, [](ObjectReader& r, Selectable::SpriteState& s) {
    // The struct has no normal sprite, so a "normal" key is rejected as unknown.
    return r.Only({"highlighted", "pressed", "selected", "disabled"}) &&
           r.Read("highlighted", s.highlighted) && r.Read("pressed", s.pressed) &&
           r.Read("selected", s.selected) && r.Read("disabled", s.disabled);
  });
  AddStructConverter<SkinAnimation::Skin>(registry, [](ObjectReader& r, SkinAnimation::Skin& s) {
    // Frames may be left out; ShowFrame then finds an empty list, reports frame 0 and leaves the
    // sprite as it was.
    return r.Only({"name", "frames", "frameTime", "loop"}) && r.Read("name", s.name) &&
           r.Read("frames", s.frames) && r.Read("frameTime", s.frame_time) && r.Read("loop", s.loop);
  });

  // Fields of these types, such as a Selectable's colors or a SkinAnimation's skins, rely on the
  // converters added above.
  registry.Register<Canvas>();
  registry.Register<Image>();
  registry.Register<RawImage>();
  registry.Register<Text>();
  registry.Register<Mask>();
  registry.Register<CanvasGroup>();
  registry.Register<Selectable>();
  registry.Register<Button>();
  registry.Register<InputField>();
  registry.Register<SkinAnimation>();
}

}  // namespace engine
