/*
 * Gives tapped elements their places in the bar and decides what each landing means. A tap arrives
 * as a notification, is given a slot, pushes the elements behind it to the right and starts a
 * flight; the landing callback then looks for a match, a nearly full bar or an overflow. The slot
 * map and the acceptance list hold the same elements and must change together. A match or a rescue
 * leaves gaps that MoveL closes afterwards.
 */
#include "modules/fight/core/collect.h"

#include <algorithm>

#include "compui/qo_notice.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/haptics.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/fight/core/element.h"

using qoro::util::QoHandActi;

namespace {

constexpr float kRescueInterval = 0.05f;

bool IsFirstLevel() { return gamedata::DB::comm != nullptr && gamedata::DB::comm->Levs() == 1; }

}  // namespace

Collect::Collect() = default;

void Collect::Describe(engine::ComponentType<Collect>& type) { type.Name("Collect"); }
Collect::~Collect() = default;

void Collect::Awake() {
  // The world positions are read once, and their number is the slot count, so markers added later
  // would not become slots.
  engine::Transform& bar = transform();
  // An element rests centred on its slot marker, in front of the socket.
  for (int i = 0; i < bar.childCount(); ++i) _arrPost.push_back(bar.GetChild(i)->position());
  Game* game = Game::Ins();
  if (game == nullptr) {
    engine::Log::Error("Collect: no facade to listen to; taps will not reach the bar");
    return;
  }
  game->RegNotf(mvc::Notf::FIGHT_COLLECT_ELEMENT, qoro::Bind(this, &Collect::AddElement));
}

Element* Collect::ElementAt(int slot) const {
  auto it = _dicElement.find(slot);
  return it == _dicElement.end() ? nullptr : it->second.Get();
}

bool Collect::Occupied(int slot) const { return ElementAt(slot) != nullptr; }

void Collect::Assign(int slot, Element* element) { _dicElement[slot] = element; }

void Collect::Free(int slot) { _dicElement.erase(slot); }

// The last slot decides whether anything fits, because MoveR needs it free to push into. A kind
// already in the bar gets the slot right after its run, any other kind the first free slot. With A
// A B C in seven slots, a new A gets 2 and a new D gets 4.
int Collect::GetEmpty(int UUID) const {
  const int n = slotCount();
  if (n == 0 || Occupied(n - 1)) return -1;
  int group = -1;
  for (int s = 0; s < n; ++s) {
    if (Occupied(s) && ElementAt(s)->UUID() == UUID) {
      group = s;
      break;
    }
  }
  if (group < 0) {
    for (int s = 0; s < n; ++s) {
      if (!Occupied(s)) return s;
    }
    return -1;
  }
  bool inside = false;
  for (int s = 0; s < n; ++s) {
    const Element* at = ElementAt(s);
    if (at != nullptr && at->UUID() == UUID) {
      inside = true;
    } else if (inside) {
      return s;
    }
  }
  return -1;
}

void Collect::MoveR(int index) {
  if (!Occupied(index)) return;
  // Runs from the right so that each element enters a slot already vacated; the other way it would
  // overwrite its neighbour. For index 2 in A A B C, C goes from 3 to 4, then B from 2 to 3.
  for (int s = slotCount() - 2; s >= index; --s) {
    Element* at = ElementAt(s);
    if (at == nullptr) continue;
    at->MoveR(_arrPost[s + 1]);
    Assign(s + 1, at);
    Free(s);
  }
}

void Collect::MoveL() {
  // `w` is the next slot to fill and never passes `s`. In A _ _ B C, B goes from 3 to 1 and C from
  // 4 to 2.
  int w = 0;
  for (int s = 0; s < slotCount(); ++s) {
    Element* at = ElementAt(s);
    if (at == nullptr) continue;
    if (s > w) {
      at->MoveL(_arrPost[w]);
      Assign(w, at);
      Free(s);
    }
    ++w;
  }
}

void Collect::AddElement(engine::Ref<Element> targ) {
  // BACK is accepted too, so an element can be caught while it is being thrown back. Once accepted
  // it is FLYS, and a second tap cannot give it a second slot.
  if (!targ || (targ->stat() != Element::Stat::LIVE && targ->stat() != Element::Stat::BACK)) return;
  const int i = GetEmpty(targ->UUID());
  if (i == -1) return;
  MoveR(i);
  Assign(i, targ.Get());
  _arrElement.push_back(targ);
  targ->FlyToBox(_arrPost[i],
                 QoHandActi<engine::Ref<Element>>::C(qoro::Bind(this, &Collect::EliElement), targ));
  if (IsFirstLevel()) {
    if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_NEXT_GUIDE);
  }
}

void Collect::EliElement(engine::Ref<Element> targ) {
  const int n = slotCount();
  // Looked up at landing, because the slot may have shifted during the flight. `k` stays `n` when
  // the element has no slot any more, which rules out a match.
  int k = n;
  for (int s = 0; s < n; ++s) {
    if (targ && ElementAt(s) == targ.Get()) {
      k = s;
      break;
    }
  }

  // Looking left is enough: a newcomer is placed at the end of its run, so the third of a kind has
  // its partners at k - 1 and k - 2.
  if (k >= 2 && k < n && Occupied(k - 1) && Occupied(k - 2) && ElementAt(k - 1)->UUID() == targ->UUID() &&
      ElementAt(k - 2)->UUID() == targ->UUID()) {
    std::vector<engine::Ref<Element>> list{ElementAt(k), ElementAt(k - 1), ElementAt(k - 2)};
    for (const auto& matched : list) std::erase(_arrElement, matched);
    // The slots count as free at once, while the three are still moving for 0.4 s. Only the last
    // of them carries the callback, so RemElement runs once for the match.
    Free(k - 2);
    Free(k - 1);
    Free(k);
    const glm::vec3 middle = _arrPost[k - 1];
    list[0]->Eliminate(middle, nullptr);
    list[1]->Eliminate(middle, nullptr);
    list[2]->Eliminate(middle, QoHandActi<std::vector<engine::Ref<Element>>>::C(
                                   qoro::Bind(this, &Collect::RemElement), list));
    if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, "match3");
    return;
  }

  // `settled` counts flying elements too; the flag holds back both verdicts until nothing is in
  // the air. With seven slots, six filled give the warning and seven the overflow.
  int settled = 0;
  bool flying = false;
  for (int s = 0; s < n; ++s) {
    const Element* at = ElementAt(s);
    if (at == nullptr) continue;
    if (at->stat() == Element::Stat::FLYS) flying = true;
    ++settled;
  }
  // One slot left and nothing on its way: the player hears, feels and reads it before the next tap.
  if (!flying && settled == n - 1 && n > 1) {
    if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, "warn");
    runtime().Get<engine::Haptics>().Vibrate();
    qoro::compui::QoNotice::Show(runtime(), qoro::lang::QoLang::Get("NoticeBarWarn"));
    return;
  }
  if (flying || settled < n) return;
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_OVERFLOW);
}

void Collect::RemElement(std::vector<engine::Ref<Element>> list) {
  MoveL();
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_COLLECT_SUCCESS, list);
}

// Relies on a bar without gaps: from the first free slot on, the rest is free. Of seven slots, A A
// B C D gives 2 free + 2 = 4, enough for three; six different kinds give 1 + 1 = 2, too few.
bool Collect::CanCollect() const {
  const int n = slotCount();
  std::map<int, int> counts;
  int m = 0;
  for (int s = 0; s < n; ++s) {
    const Element* at = ElementAt(s);
    if (at == nullptr) return (n - s) + m > 2;
    m = std::max(m, ++counts[at->UUID()]);
  }
  return m > 2;
}

int Collect::GetCollectedElement() const {
  std::map<int, int> counts;
  int best = 0;
  int kind = 0;
  for (int s = 0; s < slotCount(); ++s) {
    const Element* at = ElementAt(s);
    if (at == nullptr) break;
    const int count = ++counts[at->UUID()];
    // Strictly greater, so in a tie the kind that reached the count first wins: A B B A gives B.
    if (count > best) {
      best = count;
      kind = at->UUID();
    }
  }
  return kind;
}

bool Collect::CanBack() const {
  return std::any_of(_arrElement.begin(), _arrElement.end(),
                     [](const engine::Ref<Element>& e) { return e && e->stat() == Element::Stat::WAIT; });
}

void Collect::OnUseBack(bool left) {
  Element* taken = nullptr;
  for (auto it = _arrElement.rbegin(); it != _arrElement.rend(); ++it) {
    if (*it && (*it)->stat() == Element::Stat::WAIT) {
      taken = it->Get();
      break;
    }
  }
  if (taken == nullptr) return;
  std::erase_if(_dicElement, [&](const auto& slot) { return slot.second == taken; });
  std::erase(_arrElement, engine::Ref<Element>(taken));
  taken->Back();
  // Without `left` the hole stays, and the rescue can empty the bar without shifting the rest at
  // each throw.
  if (left) MoveL();
}

void Collect::BackAllCollect() { StartRoutine(BackAllCollectCor()); }

engine::Routine Collect::BackAllCollectCor() {
  // Taken once because each throw shortens the list: compared with the live size, the loop would
  // end after four of seven resting elements.
  const std::size_t count = _arrElement.size();
  for (std::size_t i = 0; i < count; ++i) {
    OnUseBack(false);
    co_await engine::WaitSeconds{kRescueInterval};
  }
  MoveL();
}

void Collect::Clear() {
  _dicElement.clear();
  _arrElement.clear();
  StopAllRoutines();
}
