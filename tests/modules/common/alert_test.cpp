/*
 * Checks the pop-up message window on two levels: how its data object fills in texts the caller
 * left out, and how the window behaves on a running home scene. Window tests send an alert
 * notification, let the scene settle, then take the top window of the "alert" layer and tap its
 * buttons. The handlers append to a shared list of calls, so a test can tell which action ran and
 * how often.
 */
#include "modules/common/alert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "compui/qo_btns.h"
#include "config/lang/qo_lang.h"
#include "engine/core/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/common/alert_data.h"
#include "modules/mainui/home_scene.h"

namespace {

using modules::common::Alert;
using modules::common::AlertData;
using mvc::Notf;
using std::nullopt;
using std::optional;
using std::string;

// Defaults come from the edition in use; texts given stay as given.
TEST(AlertData, AbsentTextsTakeTheirDefaults) {
  struct Case {
    const char* lang;
    optional<string> desc, sure, hide, name;
    string wantDesc, wantSure, wantName;
    // Optional, because an absent hide text stays absent and means no second button, while an
    // empty one becomes the edition's default, such as "Cancel". For the sure text, absent and
    // empty both give the default.
    optional<string> wantHide;
  };
  const Case cases[] = {
      {"cn", "体力不足", nullopt, nullopt, nullopt, "体力不足", "确定", "提示", nullopt},
      {"cn", nullopt, "", "", nullopt, "", "确定", "提示", "取消"},
      {"cn", "a", "好", "不要", "标题", "a", "好", "标题", "不要"},
      {"en", nullopt, "", "", nullopt, "", "OK", "Heads Up", "Cancel"},
      {"en", "a", "好", "不要", "标题", "a", "好", "标题", "不要"},
  };
  engine::HeadlessDriver driver;
  for (const Case& c : cases) {
    qoro::lang::QoLang::Use(driver.runtime(), c.lang);
    AlertData data(c.desc, nullptr, nullptr, c.sure, c.hide, nullopt, c.name);
    EXPECT_EQ(data.desc, c.wantDesc);
    EXPECT_EQ(data.sure, c.wantSure);
    EXPECT_EQ(data.name, c.wantName);
    EXPECT_EQ(data.hide, c.wantHide);
  }
  // QoLang is read through static calls, so the "en" of the last case is dropped here.
  qoro::lang::QoLang::Reset();
}

class AlertTest : public ::testing::Test {
 protected:
  // Settling before the lookup lets the window open first; callers check the result for null
  // before using it.
  Alert* Send(std::shared_ptr<AlertData> data) {
    home.scene->Send(Notf::ALERT, std::move(data));
    home.Settle();
    return home.Top<Alert>("alert");
  }
  int Calls(const char* what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
  void Sure() { calls.push_back("sure"); }
  void Hide() { calls.push_back("hide"); }

  glint_test::HomeScene home;
  std::vector<string> calls;
};

TEST_F(AlertTest, OneKeptWindowOnTheTopLayerRunsTheChosenAction) {
  auto sure = qoro::util::QoHandActi<>::C(qoro::Delegate<void()>([this] { Sure(); }));
  Alert* alert = Send(std::make_shared<AlertData>("体力不足", sure));
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->label(), "提示");
  EXPECT_EQ(alert->gameObject().Find("txtDesc")->GetComponent<engine::Text>()->text(), "体力不足");
  engine::GameObject* back = alert->gameObject().Find("comBtns/btnBack");
  engine::GameObject* ok = alert->gameObject().Find("comBtns/btnSure");
  // No hide text was given, so only the sure button shows.
  EXPECT_FALSE(back->activeSelf());
  EXPECT_FLOAT_EQ(ok->rectTransform()->anchoredPosition().x, 0) << "a lone button is centred";
  home.Tap(ok);
  home.Settle();
  EXPECT_EQ(Calls("sure"), 1);
  EXPECT_TRUE(home.scene->Windows("alert")->windows().empty());

  auto hide = qoro::util::QoHandActi<>::C(qoro::Delegate<void()>([this] { Hide(); }));
  // The empty last argument is the hide text: it asks for a second button with the default label.
  Alert* again = Send(std::make_shared<AlertData>("离开？", sure, hide, nullopt, ""));
  EXPECT_EQ(again, alert) << "the same window, reused";
  // `back` and `ok` were looked up before the window closed; they still serve because the same
  // window is kept.
  EXPECT_TRUE(back->activeSelf());
  EXPECT_EQ(back->GetComponent<qoro::compui::QoBtns>()->label(), "取消");
  EXPECT_NE(ok->rectTransform()->anchoredPosition().x, 0);
  home.Tap(back);
  home.Settle();
  EXPECT_EQ(Calls("hide"), 1);
  // Still the one call from the first round: backing out does not run the sure action.
  EXPECT_EQ(Calls("sure"), 1);
}

TEST_F(AlertTest, TheBackKeyAndTheMaskCloseNothing) {
  Alert* alert = Send(std::make_shared<AlertData>("今日已签到"));
  home.scene->driver.BackKey();
  // A point at mid-width close to the screen's edge, away from the window's buttons.
  home.scene->TapScreen(0.5f, 0.05f);
  home.Settle();
  EXPECT_EQ(home.Top<Alert>("alert"), alert);
}

}  // namespace
