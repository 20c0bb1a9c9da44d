/*
 * Turns JSON templates into live object trees and checks the result, the hook order and the error
 * lines. Text goes through Parse to a reusable template, and Instantiate then builds it into the
 * driver's scene, looking up component types in the fixture's own registry. Component types and
 * enum names therefore have to be registered before a build. The components report back through
 * their public fields and through a file-wide journal pointer that the fixture sets and clears.
 * Most tests also hold a LogCapture, because a bad part is expected to cost one error line and not
 * the whole tree.
 */
#include "engine/assets/template_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/color.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace {

using engine::GameObject;
using engine::Ref;

// File-wide because the registry creates the components, which leaves no constructor argument to
// hand a journal in. It is null outside a fixture's lifetime, so the hooks test it before writing.
std::vector<std::string>* journal = nullptr;

// The numeric values matter: a template may give a mode as a number, and 1 has to arrive as kSpin.
enum class Mode { kIdle = 0, kSpin = 1, kBounce = 2 };

// A component with one field of every kind the tests touch; Awake notes what it can see.
class Probe : public engine::Component {
 public:
  // Fields are bound straight to members, while "mode" is a Property and so passes through
  // SetMode. The names given here are the keys a template uses and the ones error lines quote, as
  // in "test.Probe.count".
  static void Describe(engine::ComponentType<Probe>& type) {
    type.Name("test.Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("on", &Probe::on)
        .Field("label", &Probe::label)
        .Field("tint", &Probe::tint)
        .Field("offset", &Probe::offset)
        .Field("spin", &Probe::spin)
        .Field("tags", &Probe::tags)
        .Field("limit", &Probe::limit)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Field("rect", &Probe::rect)
        .Field("items", &Probe::items)
        .Property("mode", &Probe::SetMode);
  }

  // Counts its calls, so a test can tell one run of the setter from none or several.
  void SetMode(Mode value) {
    mode = value;
    ++mode_sets;
  }

  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  engine::Color tint;
  glm::vec2 offset{0};
  glm::vec3 spin{0};
  std::vector<std::string> tags;
  // An optional, so that a null in the template can be told from a number.
  std::optional<int> limit;
  Ref<GameObject> target;
  Ref<Probe> buddy;
  Ref<engine::RectTransform> rect;
  std::vector<Ref<GameObject>> items;
  Mode mode = Mode::kIdle;
  int mode_sets = 0;
  // Recorded inside Awake, since a look at target after the build couldn't tell when the reference
  // was filled in.
  bool saw_target_at_awake = false;

 protected:
  void Awake() override {
    saw_target_at_awake = static_cast<bool>(target);
    if (journal) journal->push_back(name() + ":awake");
  }
  // Writes a line apart from Awake's, which shows an object that was woken but not enabled.
  void OnEnable() override {
    if (journal) journal->push_back(name() + ":enable");
  }
};

// Base fields reach a derived type through Inherit; a redescribed field replaces the base's.
class BaseWidget : public engine::Component {
 public:
  // Binds the protected title_ directly, so a value that came through this entry would be stored
  // unchanged.
  static void Describe(engine::ComponentType<BaseWidget>& type) {
    type.Name("test.BaseWidget").Field("size", &BaseWidget::size_).Field("title", &BaseWidget::title_);
  }
  float size() const { return size_; }
  const std::string& title() const { return title_; }

 protected:
  float size_ = 1;
  std::string title_;
};

class Badge final : public BaseWidget {
 public:
  // Inherit brings in "size" and "title" from the base; the Property named "title" then takes the
  // place of the base entry, so the value goes through SetTitle.
  static void Describe(engine::ComponentType<Badge>& type) {
    type.Name("test.Badge")
        .Inherit<BaseWidget>()
        .Field("stars", &Badge::stars_)
        .Property("title", &Badge::SetTitle);
  }
  int stars() const { return stars_; }
  // The star marks the route the value took: "gold" reads back as "*gold" here and would stay
  // "gold" through the base field.
  void SetTitle(const std::string& title) { title_ = "*" + title; }

 private:
  int stars_ = 0;
};

// Its field type is a shared mesh pointer. The fixture leaves this component unregistered; the
// test that uses it registers it and adds a converter for that type.
class MeshHolder : public engine::Component {
 public:
  static void Describe(engine::ComponentType<MeshHolder>& type) {
    type.Name("test.MeshHolder").Field("mesh", &MeshHolder::mesh);
  }
  std::shared_ptr<engine::Mesh> mesh;
};

// Gives each test its own registry, scene and journal, so registrations and objects don't carry
// over. The destructor clears the global pointer before the members go, and journal_, declared
// first, is destroyed last. BaseWidget is left unregistered on purpose: a test checks that
// describing it through Inherit doesn't make it findable by name.
class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    journal = &journal_;
    registry_.Register<Probe>();
    registry_.Register<Badge>();
    // The order of this list is also the order in which the error for an unknown name offers the
    // choices: idle, spin, bounce.
    registry_.AddEnum<Mode>({{"idle", Mode::kIdle}, {"spin", Mode::kSpin}, {"bounce", Mode::kBounce}});
  }
  ~TemplateTest() override { journal = nullptr; }

  // The path doesn't lead to a file here; it is the label that error lines carry, as in "template
  // 'test/Window'".
  std::shared_ptr<const engine::ObjectTemplate> Parse(const std::string& text,
                                                      std::string path = "test/Window") {
    return engine::ParseTemplateText(text, std::move(path));
  }
  // The last argument is the place for an asset store. Null will do because no field in these
  // templates loads an asset.
  GameObject* Instantiate(const engine::ObjectTemplate& t, GameObject* parent = nullptr) {
    return engine::InstantiateTemplate(t, driver_.scene(), parent, registry_, nullptr);
  }
  // A one-object template with a Probe carrying `fields`.
  Probe* BuildProbe(const std::string& fields) {
    // The fields are spliced in as raw JSON, so the caller passes a complete object such as
    // {"count": 3}, braces included.
    auto t = Parse(R"({"name": "p", "components": [{"type": "test.Probe", "fields": )" + fields + "}]}");
    // An EXPECT and a plain return, because a fatal ASSERT can't be used in a function that
    // returns a value.
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    return Instantiate(*t)->GetComponent<Probe>();
  }

  std::vector<std::string> journal_;
  engine::HeadlessDriver driver_;
  engine::ComponentRegistry registry_;
};

// Four objects whose reference paths start from the object that holds the component. From btnSure,
// "../../hidden" climbs to panel, then to Window, and goes down to hidden. "." is the object
// itself, and on the root "/panel/btnSure" lands on the same object as "panel/btnSure". Some
// references point at children that come later in the text, so they can't be resolved while their
// holder is being read.
const char* kWindow = R"({
  "name": "Window",
  "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "test.Probe", "fields": {
      "label": "root", "target": "panel/btnSure", "buddy": "panel/btnSure",
      "items": ["panel", "hidden", ".", "/panel/btnSure"]}}],
  "children": [
    {"name": "panel", "rectTransform": {"sizeDelta": [600, 400], "anchoredPosition": [0, 40]},
     "components": [{"type": "test.Probe", "fields": {"buddy": "..", "rect": "btnSure"}}],
     "children": [
       {"name": "btnSure", "rectTransform": {"pivot": [0, 1]},
        "components": [{"type": "test.Probe", "fields": {"target": "../../hidden"}}]}
     ]},
    {"name": "hidden", "active": false,
     "components": [{"type": "test.Probe", "enabled": false, "fields": {"label": "asleep"}}]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeResolvesReferencesAndWakesParentFirst) {
  engine::LogCapture log;
  auto t = Parse(kWindow);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->objectCount(), 4);
  GameObject* layer = driver_.scene().CreateObject("layer", nullptr, true);
  journal_.clear();
  GameObject* root = Instantiate(*t, layer);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);

  EXPECT_EQ(root->parent(), layer);
  GameObject* panel = root->Find("panel");
  GameObject* sure = root->Find("panel/btnSure");
  GameObject* hidden = root->Find("hidden");
  ASSERT_TRUE(panel && sure && hidden);
  EXPECT_EQ(root->childCount(), 2);
  // The inactive flag belongs to the object and the disabled one to its component; both are set,
  // and the label shows that fields are still filled in on a sleeping object.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(hidden->GetComponent<Probe>()->enabled());
  EXPECT_EQ(hidden->GetComponent<Probe>()->label, "asleep");

  ASSERT_NE(panel->rectTransform(), nullptr);
  EXPECT_EQ(panel->rectTransform()->sizeDelta(), glm::vec2(600, 400));
  EXPECT_EQ(panel->rectTransform()->anchoredPosition(), glm::vec2(0, 40));
  EXPECT_EQ(sure->rectTransform()->pivot(), glm::vec2(0, 1));
  EXPECT_EQ(root->rectTransform()->anchorMax(), glm::vec2(1, 1));

  auto* top = root->GetComponent<Probe>();
  auto* mid = panel->GetComponent<Probe>();
  auto* low = sure->GetComponent<Probe>();
  // A path names an object, and the field's type decides what is stored: target takes the object,
  // buddy its Probe and rect its RectTransform.
  EXPECT_EQ(top->target.Get(), sure);
  EXPECT_EQ(top->buddy.Get(), low);
  EXPECT_EQ(mid->buddy.Get(), top);
  EXPECT_EQ(mid->rect.Get(), sure->rectTransform());
  EXPECT_EQ(low->target.Get(), hidden);
  ASSERT_EQ(top->items.size(), 4u);
  EXPECT_EQ(top->items[0].Get(), panel);
  EXPECT_EQ(top->items[1].Get(), hidden);
  EXPECT_EQ(top->items[2].Get(), root);
  EXPECT_EQ(top->items[3].Get(), sure);

  // Fields and references are in place before any creation hook; the inactive child sleeps.
  EXPECT_TRUE(top->saw_target_at_awake);
  // Each object is woken and enabled before its child is. No line from hidden appears, since an
  // inactive object runs no hooks during the build.
  EXPECT_EQ(journal_, (std::vector<std::string>{"Window:awake", "Window:enable", "panel:awake",
                                                "panel:enable", "btnSure:awake", "btnSure:enable"}));
  // Activation wakes the Probe, but it was built with "enabled" false, so no "hidden:enable"
  // follows and the awake line stays last.
  hidden->SetActive(true);
  EXPECT_EQ(journal_.back(), "hidden:awake");
}

TEST_F(TemplateTest, EachInstanceIsAnIndependentTree) {
  auto t = Parse(kWindow);
  ASSERT_NE(t, nullptr);
  GameObject* first = Instantiate(*t);
  GameObject* second = Instantiate(*t);
  ASSERT_NE(first, second);
  auto* a = first->GetComponent<Probe>();
  auto* b = second->GetComponent<Probe>();
  // References are resolved anew for each build and point into that build's own tree. If the two
  // shared targets, destroying the first would empty b->target below.
  EXPECT_EQ(a->target.Get(), first->Find("panel/btnSure"));
  EXPECT_EQ(b->target.Get(), second->Find("panel/btnSure"));
  a->label = "changed";
  EXPECT_EQ(b->label, "root");
  Ref<Probe> gone = a;
  engine::Destroy(first);
  // Destroy takes effect at the end of a frame, so one frame has to pass before the handle reads
  // as empty.
  driver_.Advance(1);
  EXPECT_FALSE(gone);
  ASSERT_TRUE(b->target);
  EXPECT_EQ(b->target->name(), "btnSure");
  // The template itself was not touched by either build.
  EXPECT_EQ(t->root().components[0].fields["label"], "root");
}

// Each case builds a Probe from a few fields, requires a log without errors and then runs its own
// check on the result. The scene is shared by the cases, so earlier Probes stay in it, but each
// check sees only the one just built.
TEST_F(TemplateTest, ConvertsEveryBuiltInFieldKind) {
  struct Case {
    const char* fields;
    std::function<void(const Probe&)> check;
  };
  const Case cases[] = {
      {R"({"count": 3, "speed": 2.5, "on": true, "label": "hi"})",
       [](const Probe& p) {
         EXPECT_EQ(p.count, 3);
         EXPECT_FLOAT_EQ(p.speed, 2.5f);
         EXPECT_TRUE(p.on);
         EXPECT_EQ(p.label, "hi");
       }},
      {R"({"count": 4.0, "speed": 7})",
       [](const Probe& p) {
         // 4.0 is written with a fraction part but is a whole number, so an int field takes it;
         // 2.5 is refused in the next test. A float field takes the integer 7 as it is.
         EXPECT_EQ(p.count, 4);
         EXPECT_FLOAT_EQ(p.speed, 7.0f);
       }},
      {R"({"tint": "#FF000080"})",
       [](const Probe& p) {
         EXPECT_EQ(p.tint.r, 1.0f);
         EXPECT_EQ(p.tint.g, 0.0f);
         // The last two digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
         EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6);
       }},
      {R"({"tint": "#336699"})", [](const Probe& p) { EXPECT_EQ(p.tint, engine::Color::Hex(0x336699)); }},
      {R"({"tint": [0.25, 0.5, 0.75, 0.1]})",
       [](const Probe& p) {
         // An array gives the channels directly as fractions from 0 to 1, with alpha as a fourth
         // item.
         EXPECT_EQ(p.tint, (engine::Color{0.25f, 0.5f, 0.75f, 0.1f}));
       }},
      {R"({"offset": [1, -2], "spin": [0, 90, 180]})",
       [](const Probe& p) {
         EXPECT_EQ(p.offset, glm::vec2(1, -2));
         EXPECT_EQ(p.spin, glm::vec3(0, 90, 180));
       }},
      {R"({"tags": ["a", "b", "c"], "limit": 9})",
       [](const Probe& p) {
         EXPECT_EQ(p.tags, (std::vector<std::string>{"a", "b", "c"}));
         EXPECT_EQ(p.limit, 9);
       }},
      {R"({"limit": null, "target": null})",
       [](const Probe& p) {
         // Null is a valid value for an optional and for a reference. It leaves both empty and
         // logs nothing.
         EXPECT_FALSE(p.limit.has_value());
         EXPECT_FALSE(p.target);
       }},
      {R"({"mode": "bounce"})",
       [](const Probe& p) {
         EXPECT_EQ(p.mode, Mode::kBounce);
         // Exactly one call shows that the value went through the setter and was not also written
         // to the member.
         EXPECT_EQ(p.mode_sets, 1);
       }},
      {R"({"mode": 1})", [](const Probe& p) { EXPECT_EQ(p.mode, Mode::kSpin); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    engine::LogCapture log;
    Probe* probe = BuildProbe(c.fields);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    c.check(*probe);
  }
}

// One bad field at a time is placed on the middle object of a three-level tree, with a good Badge
// after it. The error has to name the object's path, the component and the field, and the rest
// must still be built.
TEST_F(TemplateTest, BadFieldsAreReportedWhereTheyAreAndTheRestIsBuilt) {
  struct Case {
    const char* fields;
    const char* message;  // part of the one error line
  };
  // 1e12 is whole but beyond the 2,147,483,647 that a 32-bit int can hold, hence a message of its
  // own. Items count from 0, so the 3 in ["a", 3] is item 1. From q, "../.." climbs past the root
  // p and finds nothing, while "child" does exist but has no Probe.
  const Case cases[] = {
      {R"({"count": "three"})", "test.Probe.count: expected a whole number"},
      {R"({"count": 2.5})", "test.Probe.count: expected a whole number"},
      {R"({"count": 1e12})", "test.Probe.count: the number is out of range"},
      {R"({"tint": "#GG0000"})", "test.Probe.tint: expected a colour"},
      {R"({"tint": [2, 0, 0]})", "test.Probe.tint: expected a colour"},
      {R"({"offset": [1, 2, 3]})", "test.Probe.offset: expected an array of 2 numbers"},
      {R"({"tags": ["a", 3]})", "test.Probe.tags: item 1: expected a string"},
      {R"({"mode": "sideways"})", "test.Probe.mode: expected one of idle, spin, bounce"},
      {R"({"target": "nowhere"})", "dangling reference: 'nowhere' is no object of this template"},
      {R"({"target": "../.."})", "dangling reference: '../..' is no object of this template"},
      {R"({"buddy": "child"})", "dangling reference: 'child' has no test.Probe"},
      {R"({"colour": "#FFFFFF"})", "test.Probe has no field 'colour'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Opened before both parse and build, so the single error expected below covers the two stages
    // together.
    engine::LogCapture log;
    auto t = Parse(std::string(R"({"name": "p", "children": [{"name": "q", "children": [{"name": "child"}],
        "components": [{"type": "test.Probe", "fields": )") +
                   c.fields + R"(}, {"type": "test.Badge", "fields": {"stars": 2}}]}]})");
    ASSERT_NE(t, nullptr);
    GameObject* root = Instantiate(*t);
    // Fatal, because the next line reads the first log entry and needs one to exist.
    ASSERT_EQ(log.Count(engine::LogLevel::kError), 1);
    const std::string& line = log.lines()[0].text;
    EXPECT_NE(line.find("template 'test/Window': object 'p/q'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
    // The refused field keeps its default; the rest of the template is there.
    GameObject* q = root->Find("q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetComponent<Probe>()->count, 0);
    EXPECT_EQ(q->GetComponent<Badge>()->stars(), 2);
    EXPECT_NE(root->Find("q/child"), nullptr);
  }
}

TEST_F(TemplateTest, UnknownComponentTypesAreLeftOutAndLogged) {
  engine::LogCapture log;
  auto t = Parse(
      R"({"name": "p", "components": [{"type": "NoSuchThing"}, {"type": "test.Probe", "fields": {"count": 5}}]})");
  ASSERT_NE(t, nullptr);
  // The unknown type comes first in the list, so a count of 5 on the Probe shows that a skipped
  // entry doesn't end the list.
  GameObject* root = Instantiate(*t);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "object 'p': unknown component type 'NoSuchThing'"), 1);
  EXPECT_EQ(root->componentCount(), 2);  // transform + probe
  EXPECT_EQ(root->GetComponent<Probe>()->count, 5);
}

TEST_F(TemplateTest, MalformedTemplatesAreReportedWithTheirPath) {
  struct Case {
    const char* text;
    bool refused;
    const char* message;
  };
  // Text that isn't JSON and a top level that isn't an object are the two refusals; the other
  // cases cost one error and still give a template. Children count from 0, so the 7 is child 1.
  // "position" is a key of "transform" and therefore unknown inside "rectTransform".
  const Case cases[] = {
      {R"({"name": "p", "children": [)", true, "template 'bad/one': not valid JSON"},
      {R"([1, 2])", true, "template 'bad/one': expected an object at the top"},
      {R"({"name": 5})", false, "'name' must be a string"},
      {R"({"name": "p", "active": "yes"})", false, "object 'p': 'active' must be true or false"},
      {R"({"name": "p", "children": [{"name": "a"}, 7]})", false, "object 'p': child 1 is number"},
      {R"({"name": "p", "transform": {"position": [1, 2]}})", false,
       "transform.position: expected an array of 3"},
      {R"({"name": "p", "rectTransform": {"position": [1, 2, 3]}})", false,
       "unknown key 'position' in 'rectTransform'"},
      {R"({"name": "p", "components": [{"fields": {}}]})", false, "component 0 needs {\"type\""},
      {R"({"name": "p", "childs": []})", false, "unknown key 'childs'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    auto t = Parse(c.text, "bad/one");
    EXPECT_EQ(t == nullptr, c.refused);
    // Counted before anything is instantiated, so these mistakes in shape are found by the parser
    // without help from the registry.
    ASSERT_EQ(log.Count(engine::LogLevel::kError), 1);
    EXPECT_NE(log.lines()[0].text.find(c.message), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("bad/one"), std::string::npos);
    // A template that was reported but not refused must still build.
    if (t) {
      EXPECT_NE(Instantiate(*t), nullptr);
    }
  }
}

TEST_F(TemplateTest, PlainTransformsKeepTheirLocalPlacementUnderTheParent) {
  auto t =
      Parse(R"({"name": "box", "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
                     "children": [{"name": "lid", "transform": {"position": [0, 1, 0]}}]})");
  ASSERT_NE(t, nullptr);
  GameObject* parent = driver_.scene().CreateObject("field");
  parent->transform().SetLocalPosition({10, 0, 0});
  GameObject* box = Instantiate(*t, parent);
  // The position in the template is local to the parent. With the parent at x = 10, the box keeps
  // local x = 1 and ends at world x = 11; read as a world position, it would have had local x =
  // -9.
  EXPECT_EQ(box->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(box->transform().localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(box->transform().localScale(), glm::vec3(2));
  EXPECT_NEAR(box->transform().position().x, 11.0f, 1e-5);
  EXPECT_EQ(box->Find("lid")->transform().localPosition(), glm::vec3(0, 1, 0));
  // A template that gives "transform" and no "rectTransform" builds an object without a
  // RectTransform.
  EXPECT_EQ(box->rectTransform(), nullptr);
}

TEST_F(TemplateTest, InheritedFieldsAndOverridesApply) {
  auto t = Parse(
      R"({"name": "b", "components": [{"type": "test.Badge", "fields": {"size": 3, "title": "gold", "stars": 2}}]})");
  ASSERT_NE(t, nullptr);
  auto* badge = Instantiate(*t)->GetComponent<Badge>();
  // The value 3 replaces the default 1 through the base's own entry, which binds a member that is
  // protected in BaseWidget.
  EXPECT_FLOAT_EQ(badge->size(), 3.0f);
  EXPECT_EQ(badge->title(), "*gold");  // the derived setter replaced the base field
  EXPECT_EQ(badge->stars(), 2);
}

TEST_F(TemplateTest, ModulesAddFieldKindsWithAConverter) {
  // The component is registered before the converter for its field type is known; both are in
  // place before the build.
  registry_.Register<MeshHolder>();
  // The converter returns the value, or the result of Fail when it can't use the input. It
  // supplies just the reason: the object path and the field name in the final log line are added
  // outside it.
  registry_.AddConverter<std::shared_ptr<engine::Mesh>>(
      [](const nlohmann::json& value,
         engine::FieldContext& context) -> std::optional<std::shared_ptr<engine::Mesh>> {
        if (!value.is_object() || !value.contains("shape"))
          return context.Fail("expected a mesh description");
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = value["shape"].get<std::string>();
        return mesh;
      });
  engine::LogCapture log;
  auto t = Parse(
      R"({"name": "m", "components": [{"type": "test.MeshHolder", "fields": {"mesh": {"shape": "box"}}}],
                     "children": [{"name": "n", "components": [{"type": "test.MeshHolder", "fields": {"mesh": 3}}]}]})");
  ASSERT_NE(t, nullptr);
  GameObject* root = Instantiate(*t);
  ASSERT_NE(root->GetComponent<MeshHolder>()->mesh, nullptr);
  EXPECT_EQ(root->GetComponent<MeshHolder>()->mesh->name, "box");
  // The refused field keeps its null default, and the mesh already set on the parent isn't
  // affected.
  EXPECT_EQ(root->Find("n")->GetComponent<MeshHolder>()->mesh, nullptr);
  EXPECT_EQ(
      log.Count(engine::LogLevel::kError, "object 'm/n': test.MeshHolder.mesh: expected a mesh description"),
      1);
}

TEST_F(TemplateTest, RegistrationIsIdempotentAndNamesAreUnique) {
  // The fixture has registered Probe already, so this is a second call for the same type, and both
  // lookups must still lead to its one description.
  registry_.Register<Probe>();
  ASSERT_NE(registry_.Find("test.Probe"), nullptr);
  EXPECT_EQ(registry_.Find("test.Probe")->type(), std::type_index(typeid(Probe)));
  EXPECT_EQ(registry_.Find(std::type_index(typeid(Probe)))->name(), "test.Probe");
  EXPECT_EQ(registry_.Find("test.BaseWidget"), nullptr);  // only described through Inherit
}

}  // namespace
