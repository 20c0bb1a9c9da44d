#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compui/qo_btns.h"

namespace qoro::compui {

// A button with a selected state: a radio tab (ONCE: a click only selects) or a toggle
// (MORE: a click flips). Tabs registered in one named group keep one of them selected.
// Selected shows skin style 1, unselected style 0.
class QoTabs : public QoBtns {
 public:
  enum class Type { ONCE = 0, MORE = 1 };

  // Template fields: those of QoBtns and "_selected", "_type" ("ONCE" / "MORE").
  static void Describe(engine::ComponentType<QoTabs>& type);

  bool selected() const { return _selected; }
  // Stores the state, shows its skin, then raises EvtChange (also when nothing changed).
  void selected(bool value);
  void SetType(Type type) { _type = type; }
  // Stores the state only, for owners preparing a tab before its set-up.
  void InitSelece(bool v) { _selected = v; }

  // Adds `tabs` to group `name`. A new group records its first tab as the selected one.
  static void regTab(const std::string& name, QoTabs* tabs);
  // Drops a whole group.
  static void degTab(const std::string& keys);
  // Drops one tab from its group; when it was the group's selected tab the first remaining
  // one becomes selected.
  static void degTab(QoTabs* keys);
  // The recorded selected tab of a group, or nullptr.
  static QoTabs* GroupSelected(const std::string& name);

  CompEvent<QoTabs*> EvtChange;

  bool _selected = false;
  Type _type = Type::ONCE;

 protected:
  void InitSet() override;

 private:
  struct Groups {
    std::map<std::string, std::vector<engine::Ref<QoTabs>>, std::less<>> _dicGroup;
    std::map<std::string, engine::Ref<QoTabs>, std::less<>> _dicSelec;
    // Tab to group name; a destroyed tab's entry reads as absent.
    std::vector<std::pair<engine::Ref<QoTabs>, std::string>> _dicNames;

    const std::string* NameOf(const QoTabs* tab) const;
    void DropName(const QoTabs* tab);
  };

  void OnClick(QoBtns* comp);
  static void onChange(QoTabs* target);

  // Created on the first regTab; they live for the whole run.
  static inline std::optional<Groups> _groups;
};

}  // namespace qoro::compui
