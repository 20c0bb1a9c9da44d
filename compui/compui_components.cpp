/*
 * Fills the caller's component registry with the toolkit's components and plugs, and with text
 * names for the enums nested in QoTabs, QoProg and QoWind. Nothing is kept here, so all results
 * live in the registry passed in.
 */
#include "compui/compui_components.h"

#include "compui/plug/qo_dot_plug.h"
#include "compui/plug/qo_loc_plug.h"
#include "compui/plug/qo_tabs_move_plug.h"
#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_grid.h"
#include "compui/qo_list.h"
#include "compui/qo_page.h"
#include "compui/qo_prog.h"
#include "compui/qo_tabs.h"
#include "compui/qo_text_comp.h"
#include "compui/qo_wind.h"
#include "compui/qo_wind_mask.h"
#include "engine/assets/component_registry.h"

namespace qoro::compui {

void RegisterCompuiComponents(engine::ComponentRegistry& registry) {
  // The strings are literals apart from the enumerators: renaming an enumerator in C++ leaves the
  // registered text as it was, and a new enumerator needs its own pair here.
  registry.AddEnum<QoTabs::Type>({{"ONCE", QoTabs::Type::ONCE}, {"MORE", QoTabs::Type::MORE}});
  // Tables are kept apart by enum type, so "NONE" can appear in this one, in QoProgMaxs and in
  // MaskGene.
  registry.AddEnum<QoProg::QoProgText>({{"NONE", QoProg::QoProgText::NONE},
                                        {"PERCENT", QoProg::QoProgText::PERCENT},
                                        {"SLASH", QoProg::QoProgText::SLASH}});
  registry.AddEnum<QoProg::QoProgMaxs>({{"NONE", QoProg::QoProgMaxs::NONE},
                                        {"ORIG", QoProg::QoProgMaxs::ORIG},
                                        {"ONEN", QoProg::QoProgMaxs::ONEN},
                                        {"TEXT", QoProg::QoProgMaxs::TEXT}});
  registry.AddEnum<QoWind::MaskGene>({{"NONE", QoWind::MaskGene::NONE}, {"GENE", QoWind::MaskGene::GENE}});
  registry.Register<QoTextComp>();
  registry.Register<QoBtns>();
  registry.Register<QoTabs>();
  registry.Register<QoProg>();
  registry.Register<QoWind>();
  registry.Register<QoWindMask>();
  registry.Register<QoGrid>();
  registry.Register<QoArts>();
  registry.Register<QoArtsItem>();
  registry.Register<QoList>();
  registry.Register<QoPage>();
  registry.Register<plug::QoDotPlug>();
  registry.Register<plug::QoLocPlug>();
  registry.Register<plug::QoTabsMovePlug>();
}

}  // namespace qoro::compui
