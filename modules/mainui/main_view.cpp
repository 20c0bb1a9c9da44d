/*
 * Draws the home screen from the saved data and turns button taps into notifications, windows or
 * host calls. Awake() wires the buttons, a repeating timer and the language listener once; Show()
 * then puts the view on its layer and fills in stars, chest progress, level and power, so the
 * saved-data objects must exist before it runs. Afterwards the notifications from Listen() refresh
 * single parts, with handlers that read the current values again instead of using the number sent.
 * OnTime() and OnPowerChange() share one text: a count while there is power, a countdown at zero.
 */
#include "modules/mainui/main_view.h"

#include <string>

#include "bridge/admg.h"
#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_comp_ui.h"
#include "compui/qo_notice.h"
#include "compui/qo_prog.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "framework/util/qo_util.h"
#include "gamedata/db.h"
#include "modules/common/alert.h"
#include "modules/common/alert_data.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_window.h"
#include "modules/mainui/sign_window.h"
#include "modules/sound/music.h"

namespace modules::mainui {

using gamedata::DB;
using ::mvc::Notf;
using qoro::compui::QoBtns;

void MainView::Describe(engine::ComponentType<MainView>& type) {
  type.Name("MainView")
      .Field("_imgSkin", &MainView::_imgSkin)
      .Field("_txtTime", &MainView::_txtTime)
      .Field("_btnHert", &MainView::_btnHert)
      .Field("_artStar", &MainView::_artStar)
      .Field("_artGold", &MainView::_artGold)
      .Field("_txtLevs", &MainView::_txtLevs)
      .Field("_prgLevs", &MainView::_prgLevs)
      .Field("_prgStar", &MainView::_prgStar)
      .Field("_imgStar", &MainView::_imgStar)
      .Field("_aniStar", &MainView::_aniStar)
      .Field("_btnStar", &MainView::_btnStar)
      .Field("_btnBoxs", &MainView::_btnBoxs)
      .Field("_btnSkin", &MainView::_btnSkin)
      .Field("_btnSets", &MainView::_btnSets)
      .Field("_btnRank", &MainView::_btnRank)
      .Field("_btnShop", &MainView::_btnShop)
      .Field("_btnSign", &MainView::_btnSign)
      .Field("_btnPriv", &MainView::_btnPriv)
      .Field("_btnGoGo", &MainView::_btnGoGo)
      .Field("_conTops", &MainView::_conTops);
}

void MainView::Awake() {
  // Buttons missing from the template are skipped, so the rest of the screen still works.
  const auto wire = [this](const engine::Ref<QoBtns>& button, void (MainView::*handler)(QoBtns*)) {
    if (QoBtns* btn = button.Get()) btn->EvtClick.Add({this, handler});
  };
  wire(_btnGoGo, &MainView::OnGoGo);
  wire(_btnStar, &MainView::OnStar);
  wire(_btnBoxs, &MainView::OnBoxs);
  wire(_btnHert, &MainView::OnAddHert);
  wire(_btnSkin, &MainView::OnSkin);
  wire(_btnSets, &MainView::OnSets);
  wire(_btnRank, &MainView::OnRank);
  wire(_btnShop, &MainView::OnShop);
  wire(_btnSign, &MainView::OnSign);
  wire(_btnPriv, &MainView::OnPriv);
  // Started here and not in Show(), so ticks can come before the first Show(); OnTime() therefore
  // tests DB::time itself.
  qoro::util::QoTime::Ins().LoopTimer(1, qoro::util::QoHandActi<>::C(qoro::Bind(this, &MainView::OnTime)));
  if (QoBtns* priv = _btnPriv.Get()) priv->gameObject().SetActive(true);
  _lang = qoro::lang::QoLang::Listen([this] { ShowTexts(); });
  // The notch margin comes in pixels; the top bar moves in design units.
  const int s = qoro::util::QoUtil::SafeArea();
  // A margin of 90 pixels on a screen 1080 wide lowers the bar by W / 12 units. The width test
  // also keeps the division from meeting zero.
  if (engine::RectTransform* tops = _conTops.Get(); tops != nullptr && s > 0 && engine::Screen::width() > 0) {
    const float units = static_cast<float>(s) * static_cast<float>(qoro::compui::QoCompUI::W) /
                        static_cast<float>(engine::Screen::width());
    glm::vec2 at = tops->anchoredPosition();
    tops->SetAnchoredPosition({at.x, at.y - units});
  }
}

// Picks up the chosen skin whenever the view becomes active again, without waiting for
// CHANGE_SKIN.
void MainView::OnEnable() { RefreshSkin(); }

qoro::mvc::ListenList MainView::Listen() {
  return {Notf::POWER_CHANGE, qoro::Bind(this, &MainView::OnPowerChange),  //
          Notf::STAR_CHANGE,  qoro::Bind(this, &MainView::OnStarChange),   //
          Notf::CHANGE_SKIN,  qoro::Bind(this, &MainView::RefreshSkin),    //
          Notf::ALERT,        qoro::Bind(this, &MainView::OnAlert)};
}

void MainView::RefreshSkin() {
  engine::RawImage* skin = _imgSkin.Get();
  if (skin == nullptr || DB::skin == nullptr) return;
  const std::string path = SKIN + std::to_string(DB::skin->GetSkin());
  // If the texture does not load, the picture already on show stays.
  if (auto texture = runtime().Get<engine::AssetStore>().LoadTexture(path))
    skin->SetTexture(std::move(texture));
}

void MainView::Show() {
  common::ShowOnLayer(*this, layer::LayerName::MAINS);
  Game::Ins()->Send(Notf::PLAY_MUSIC, std::string(sound::Music::HOME));
  ShowStars();
  auto [nows, maxs] = DB::comm->GetBoxs();
  if (QoProg* levs = _prgLevs.Get()) levs->SetData(static_cast<float>(nows), 0, static_cast<float>(maxs));
  ShowTexts();
  // The argument is ignored. This writes the count only when there is power; the zero case is left
  // to OnTime() below.
  OnPowerChange(0);
  // At 0 the countdown shows at once, not only from the next tick.
  if (DB::time->GetPower() <= 0) OnTime();
}

// Also runs when the language changes, which is why it redraws the star box: its bar carries a
// translated call to open.
void MainView::ShowTexts() {
  if (engine::Text* levs = _txtLevs.Get())
    levs->SetText(qoro::lang::QoLang::Get("HomeLevs", DB::comm->Levs()));
  UpdateStarBox();
}

void MainView::OnTime() {
  if (DB::time == nullptr) return;
  const int t = DB::time->GetRecover();
  engine::Text* time = _txtTime.Get();
  if (time == nullptr) return;
  if (DB::time->GetPower() > 0) {
    time->SetText(std::to_string(DB::time->GetPower()));
  } else {
    time->SetText(qoro::util::QoUtil::Time2MS(t, "{0}:{1}"));
  }
}

void MainView::OnPowerChange(int nums) {
  (void)nums;
  engine::Text* time = _txtTime.Get();
  // At zero the text is left alone, since writing "0" would replace the countdown until the next
  // tick.
  if (time != nullptr && DB::time->GetPower() > 0) time->SetText(std::to_string(DB::time->GetPower()));
}

namespace {
// Accepts plain digits only, so "", "-5" and "4:59" give nullopt. At most nine digits are taken,
// and 999999999 still fits a 32-bit int, so stoi cannot overflow.
std::optional<int> Digits(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}
}  // namespace

// Reads back what is drawn, not what is saved: the parts "1" and "4" join to "14" and give 14.
std::optional<int> MainView::starsShown() const {
  const qoro::compui::QoArts* star = _artStar.Get();
  if (star == nullptr) return std::nullopt;
  std::string text;
  for (const std::string& digit : star->data()) text += digit;
  return Digits(text);
}

// Gives nullopt during the countdown, because the colon in the text fails the digit test.
std::optional<int> MainView::powerShown() const {
  const engine::Text* time = _txtTime.Get();
  return time != nullptr ? Digits(time->text()) : std::nullopt;
}

void MainView::ShowStars() {
  if (qoro::compui::QoArts* star = _artStar.Get()) star->SetStrs(std::to_string(DB::star->Star()));
}

void MainView::OnStarChange(int nums) {
  (void)nums;
  // Stars credited while home is parked or on show (a result window closing over it).
  ShowStars();
  UpdateStarBox();
}

void MainView::UpdateStarBox() {
  const int need = DB::star->GetBoxsStar();
  const int have = DB::star->Star();
  // Equality is enough: 1000 stars open a box that needs 1000.
  const bool ready = have >= need;
  if (QoProg* star = _prgStar.Get()) {
    // "14/1000" on the way; the call to open only once the box can be opened.
    star->SetProgStyle(QoProg::QoProgText::NONE, ready ? QoProg::QoProgMaxs::TEXT : QoProg::QoProgMaxs::ORIG,
                       qoro::lang::QoLang::Get("StarBoxOpen"));
    star->SetData(static_cast<float>(have), 0, static_cast<float>(need));
  }
  // The closed picture and the open animation are switched as opposites, so both must follow the
  // same `ready`.
  if (engine::Image* closed = _imgStar.Get()) closed->gameObject().SetActive(!ready);
  if (engine::SkinAnimation* open = _aniStar.Get()) {
    if (ready) {
      open->Show();
    } else {
      open->Hide();
    }
  }
}

void MainView::OnStar(QoBtns* evt) {
  (void)evt;
  // The same comparison as in UpdateStarBox(), so a tap is refused exactly when the box counts as
  // not ready. With 14 of 1000 stars the notice names 986.
  if (DB::star->Star() < DB::star->GetBoxsStar()) {
    // Not yet: say how far there is to go.
    qoro::compui::QoNotice::Show(
        runtime(), qoro::lang::QoLang::Get("NoticeStarBox", DB::star->GetBoxsStar() - DB::star->Star()));
    if (QoBtns* box = _btnStar.Get()) qoro::compui::QoNotice::Shake(box->gameObject());
    return;
  }
  // The null second value means no action follows the award; MainUI::ShowBoxAward() turns it into
  // an empty callback.
  Game::Ins()->Send(Notf::SHOW_BOX_AWARD, 2, nullptr);
  DB::star->OpenBoxs();
  // Stars and the next requirement are read again after OpenBoxs(), so the bar does not keep the
  // state from before the opening.
  UpdateStarBox();
  // The level is part of the event name: level 12 reports "bxlj12".
  runtime().Get<ADMG>().Analyse("bxlj" + std::to_string(DB::comm->Levs()), "key", "value");
}

void MainView::OnBoxs(QoBtns* evt) {
  // The chest opens itself after a won level; a tap says how far off that is.
  auto [nows, maxs] = DB::comm->GetBoxs();
  // With 3 of 5 the notice says 2. The floor of 1 keeps a full chest from announcing 0 or less.
  qoro::compui::QoNotice::Show(runtime(), qoro::lang::QoLang::Get("NoticeChest", std::max(1, maxs - nows)));
  if (evt != nullptr) qoro::compui::QoNotice::Shake(evt->gameObject());
}

void MainView::OnAddHert(QoBtns* evt) {
  (void)evt;
  Game::Ins()->Send(Notf::SHOW_ADD_HERT);
}

void MainView::OnSkin(QoBtns* obj) {
  (void)obj;
  Game::Ins()->Send(Notf::SHOW_SKIN_SHOP);
}

void MainView::OnSets(QoBtns* obj) {
  (void)obj;
  if (SetWindow* sets = common::OpenWind<SetWindow>(runtime(), SetWindow::PATH)) sets->Show();
}

void MainView::OnRank(QoBtns* obj) {
  (void)obj;
  if (RankWindow* rank = common::OpenWind<RankWindow>(runtime(), RankWindow::PATH)) rank->Show();
}

void MainView::OnShop(QoBtns* obj) {
  (void)obj;
  using common::ShopWindow;
  if (ShopWindow* shop = common::OpenWind<ShopWindow>(runtime(), ShopWindow::PATH)) shop->Show();
}

void MainView::OnSign(QoBtns* obj) {
  (void)obj;
  if (SignWindow* sign = common::OpenWind<SignWindow>(runtime(), SignWindow::PATH)) sign->Show();
}

void MainView::OnPriv(QoBtns* obj) {
  (void)obj;
  runtime().Get<ADMG>().ShowPriv();
}

void MainView::OnAlert(std::shared_ptr<common::AlertData> data) {
  // Made on the first alert and reused while it exists. If opening fails, this alert is dropped
  // and the next one tries again.
  if (!_alert) _alert = common::OpenWind<common::Alert>(runtime(), ALERT);
  if (common::Alert* alert = _alert.Get()) alert->Show(std::move(data));
}

void MainView::OnGoGo(QoBtns* evt) {
  // Without at least one power the tap leads to the power offer instead of the game. Nothing is
  // spent here; the check only decides where to go.
  if (DB::time->GetPower() < 1) {
    OnAddHert(evt);
    return;
  }
  // The layer module creates "Fight" if it is not registered yet, and the `true` makes it show the
  // module as well.
  Game::Ins()->Send(Notf::SHOW_MODULE, "Fight", true);
}

}  // namespace modules::mainui
