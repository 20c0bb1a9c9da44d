/*
 * Gives a button a selected state and keeps named groups in which choosing one tab switches off
 * the previous one. A click or a call to selected(bool) raises EvtChange; regTab hooks onChange to
 * that event, and onChange finds the tab's group by name, resets the recorded tab and records the
 * new one. The group tables are static and shared by all tabs, and hold refs that may go empty
 * when a tab is destroyed.
 */
#include "compui/qo_tabs.h"

#include <algorithm>

#include "engine/assets/component_registry.h"

namespace qoro::compui {

void QoTabs::Describe(engine::ComponentType<QoTabs>& type) {
  type.Name("QoTabs").Inherit<QoBtns>().Field("_selected", &QoTabs::_selected).Field("_type", &QoTabs::_type);
}

void QoTabs::InitSet() {
  // Only the skin index is set, so a tab preselected in the template raises no EvtChange here.
  _style = _selected ? 1 : 0;
  EvtClick.Add({this, &QoTabs::OnClick});
  QoBtns::InitSet();
}

void QoTabs::selected(bool value) {
  _selected = value;
  SetSkinStyle(value ? 1 : 0);
  EvtChange.Invoke(this);
}

void QoTabs::OnClick(QoBtns* comp) {
  (void)comp;
  if (_type == Type::MORE) {
    selected(!_selected);
  } else if (!_selected) {
    selected(true);
  }
}

const std::string* QoTabs::Groups::NameOf(const QoTabs* tab) const {
  for (const auto& [entry, name] : _dicNames) {
    if (entry.Get() == tab) return &name;
  }
  return nullptr;
}

void QoTabs::Groups::DropName(const QoTabs* tab) {
  // Entries of destroyed tabs are swept on the way; passing nullptr removes just those.
  std::erase_if(_dicNames, [tab](const auto& entry) { return entry.first.Get() == tab || !entry.first; });
}

void QoTabs::regTab(const std::string& name, QoTabs* tabs) {
  if (tabs == nullptr) return;
  if (!_groups) _groups.emplace();
  Groups& groups = *_groups;
  if (!groups._dicGroup.contains(name)) {
    groups._dicGroup[name];
    // Only the record is set: the tab's own _selected and skin stay as they are, and no event is
    // raised.
    groups._dicSelec[name] = tabs;
  }
  tabs->EvtChange.Add(&QoTabs::onChange);
  groups._dicGroup[name].emplace_back(tabs);
  // Dropping the old entry first leaves at most one group name per tab for NameOf to find.
  groups.DropName(tabs);
  groups._dicNames.emplace_back(tabs, name);
}

void QoTabs::onChange(QoTabs* target) {
  // A tab that was switched off stops here, so the group's record still points to it.
  if (!_groups || target == nullptr || !target->_selected) return;
  Groups& groups = *_groups;
  const std::string* name = groups.NameOf(target);
  if (name == nullptr) return;
  engine::Ref<QoTabs>& recorded = groups._dicSelec[*name];
  if (QoTabs* before = recorded.Get(); before != nullptr && before != target) {
    // The field and skin are set directly, not through selected(false), so the previous tab raises
    // no EvtChange.
    before->_selected = false;
    before->SetSkinStyle(0);
  }
  recorded = target;
}

void QoTabs::degTab(const std::string& keys) {
  if (!_groups) return;
  Groups& groups = *_groups;
  auto group = groups._dicGroup.find(keys);
  if (group == groups._dicGroup.end()) return;
  for (const engine::Ref<QoTabs>& tab : group->second) {
    if (QoTabs* live = tab.Get()) {
      live->EvtChange.Rem(&QoTabs::onChange);
      groups.DropName(live);
    }
  }
  groups._dicGroup.erase(group);
  groups._dicSelec.erase(keys);
  groups.DropName(nullptr);
}

void QoTabs::degTab(QoTabs* keys) {
  if (!_groups || keys == nullptr) return;
  Groups& groups = *_groups;
  const std::string* found = groups.NameOf(keys);
  if (found == nullptr) return;
  // A copy, because listeners run by selected(true) below may change _dicNames, which found points
  // into.
  const std::string name = *found;
  std::vector<engine::Ref<QoTabs>>& list = groups._dicGroup[name];
  std::erase_if(list, [keys](const engine::Ref<QoTabs>& tab) { return tab.Get() == keys || !tab; });
  keys->EvtChange.Rem(&QoTabs::onChange);
  if (list.empty()) {
    groups._dicGroup.erase(name);
    groups._dicSelec.erase(name);
  } else if (groups._dicSelec[name].Get() == keys) {
    // Dead refs were erased above, so the front one is live.
    QoTabs* first = list.front().Get();
    // This runs onChange while the record still names the leaving tab, which is thereby switched
    // off as well.
    first->selected(true);
    groups._dicSelec[name] = first;
  }
  groups.DropName(keys);
}

QoTabs* QoTabs::GroupSelected(const std::string& name) {
  if (!_groups) return nullptr;
  auto found = _groups->_dicSelec.find(name);
  return found == _groups->_dicSelec.end() ? nullptr : found->second.Get();
}

}  // namespace qoro::compui
