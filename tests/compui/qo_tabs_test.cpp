/*
 * Checks how tabs react to taps, alone and in named groups that keep one tab selected. MakeTab
 * builds each tab and logs the state its change event reports, so the tests can tell a change that
 * raises the event from a silent one. Groups are reached through static calls by name and are not
 * owned by the fixture, so each test that registers one also drops it.
 */
#include "compui/qo_tabs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/toolkit_scene.h"
#include "engine/ui/button.h"

namespace {

using qoro::compui::QoTabs;

class TabsTest : public ::testing::Test {
 protected:
  // A colour-tinted tab at `x` units from the screen's centre; style 1 is its selected look.
  QoTabs* MakeTab(float x, const char* type, bool selected) {
    // Doubled braces are literal ones to fmt. The eight colours are two sets of four, one per
    // style, so the normal colour is entry 0 when unselected and entry 4 when selected.
    std::string json = fmt::format(R"({{
      "name": "tab", "rectTransform": {{"sizeDelta": [200, 90], "anchoredPosition": [{}, 0]}},
      "components": [
        {{"type": "Image"}},
        {{"type": "Button", "fields": {{"transition": "colorTint"}}}},
        {{"type": "QoTabs", "fields": {{"_type": "{}", "_selected": {}, "_lisColors":
          ["#808080", "#909090", "#606060", "#404040", "#FFFFFF", "#F0F0F0", "#D0D0D0", "#A0A0A0"]}}}}
      ]}})",
                                   x, type, selected ? "true" : "false");
    auto* tab = scene.Build(json, scene.Layer("mains"))->GetComponent<QoTabs>();
    // Logs -1 if the event names a tab other than the one it was added to, which would fail the
    // comparisons.
    tab->EvtChange.Add(
        [this, tab](QoTabs* changed) { events.push_back(changed == tab ? changed->selected() : -1); });
    return tab;
  }
  static engine::Color Normal(QoTabs* tab) { return tab->GetComponent<engine::Button>()->colors().normal; }

  glint_test::ToolkitScene scene;
  std::vector<int> events;  // the selected state each EvtChange reported
};

TEST_F(TabsTest, OnceTabsOnlySelectMoreTabsToggle) {
  struct Case {
    const char* type;
    bool selected;
    std::vector<int> events_after_three_taps;
  };
  for (const Case& c : {Case{"ONCE", true, {}}, Case{"ONCE", false, {1}}, Case{"MORE", false, {1, 0, 1}}}) {
    // Cleared before the tab is built, so an event raised by the set-up would show up in the list.
    // The empty list expected for the first case shows there is none.
    events.clear();
    QoTabs* tab = MakeTab(0, c.type, c.selected);
    EXPECT_EQ(tab->_style, c.selected ? 1 : 0) << "the set-up shows the selected state";
    for (int i = 0; i < 3; ++i) scene.Tap(&tab->gameObject());
    EXPECT_EQ(events, c.events_after_three_taps) << c.type << (c.selected ? " selected" : "");
    EXPECT_EQ(Normal(tab), tab->_lisColors[tab->selected() ? 4 : 0]);
    // Every case places its tab at x = 0, so the old one is removed and a frame run before the
    // next is tapped.
    engine::Destroy(&tab->gameObject());
    scene.driver.Advance(1);
  }
}

TEST_F(TabsTest, AGroupKeepsOneTabSelected) {
  QoTabs* first = MakeTab(-200, "ONCE", true);
  QoTabs* second = MakeTab(200, "ONCE", false);
  QoTabs::regTab("pair", first);
  QoTabs::regTab("pair", second);
  EXPECT_EQ(QoTabs::GroupSelected("pair"), first);

  scene.Tap(&second->gameObject());
  EXPECT_TRUE(second->selected());
  // The group clears the previous tab without raising its event, but still gives it the unselected
  // style and colours.
  EXPECT_FALSE(first->selected());
  EXPECT_EQ(first->_style, 0);
  EXPECT_EQ(Normal(first), first->_lisColors[0]);
  EXPECT_EQ(events, (std::vector<int>{1})) << "only the tapped tab raises its event";
  EXPECT_EQ(QoTabs::GroupSelected("pair"), second);

  // Dropping the selected tab selects the first one left, with its event.
  events.clear();
  QoTabs::degTab(second);
  EXPECT_TRUE(first->selected());
  EXPECT_EQ(events, (std::vector<int>{1}));
  EXPECT_EQ(QoTabs::GroupSelected("pair"), first);

  QoTabs::degTab(std::string("pair"));
  EXPECT_EQ(QoTabs::GroupSelected("pair"), nullptr);
  scene.Tap(&second->gameObject());
  EXPECT_TRUE(first->selected()) << "out of the group the tabs no longer clear each other";
  EXPECT_TRUE(second->selected());
}

TEST_F(TabsTest, TheFirstTabOfANewGroupIsRecordedWhateverItsState) {
  QoTabs* first = MakeTab(-200, "ONCE", false);
  QoTabs* second = MakeTab(200, "ONCE", true);
  QoTabs::regTab("loose", first);
  QoTabs::regTab("loose", second);
  EXPECT_EQ(QoTabs::GroupSelected("loose"), first);
  // Selecting by code updates the group's record just as a tap does.
  second->selected(true);
  EXPECT_EQ(QoTabs::GroupSelected("loose"), second);
  EXPECT_FALSE(first->selected());
  QoTabs::degTab(std::string("loose"));
}

}  // namespace
