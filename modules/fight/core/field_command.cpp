/*
 * Turns the parsed command line into either a finished bot run, whose exit code is returned, or an
 * opened field left to the caller's frame loop.
 */
#include "modules/fight/core/field_command.h"

#include "engine/core/log.h"
#include "engine/platform/command_line.h"
#include "modules/fight/core/field_bot.h"
#include "modules/fight/core/field_session.h"
#include "modules/fight/core/field_trial.h"

namespace modules::fight {

std::optional<int> StartField(const engine::CommandLine& line, engine::HeadlessDriver* driver) {
  // Autoplay is tested first, so with both options given the field level is just the starting
  // level.
  if (line.autoplay > 0) {
    if (driver != nullptr) return FieldBot::Autoplay(*driver, line.field.value_or(1), line.autoplay);
    engine::Log::Warn("--autoplay plays headless only; opening the field for the pointer");
  }
  if (!line.field) return std::nullopt;
  if (line.bot) {
    if (driver != nullptr) return FieldBot::Run(*driver, *line.field);
    engine::Log::Warn("--bot plays the field headless only; opening it for the pointer");
  }
  FieldTrial* trial = FieldTrial::Open(*line.field);
  if (trial == nullptr) return 1;
  // A headless caller gets no session, so there an ended level stays ended.
  if (driver == nullptr) trial->gameObject().AddComponent<FieldSession>(trial);
  return std::nullopt;
}

}  // namespace modules::fight
