/*
 * Hands the language components to the given registry; a further component in config/ needs its
 * own line here.
 */
#include "config/config_components.h"

#include "config/lang/qo_lang_imgs.h"
#include "config/lang/qo_lang_term.h"
#include "engine/assets/component_registry.h"

void RegisterConfigComponents(engine::ComponentRegistry& registry) {
  registry.Register<qoro::lang::QoLangTerm>();
  registry.Register<qoro::lang::QoLangImgs>();
}
