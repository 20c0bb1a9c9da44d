/*
 * Turns the scene's Game object into the running facade: Awake() publishes it, has Init() empty
 * the registries and call InitCommand(), then sends START.
 */
#include "framework/game.h"

#include "engine/assets/component_registry.h"
#include "framework/notf.h"

engine::Ref<Game> Game::_ins;

namespace {
qoro::mvc::CommandFactory& StartCommand() {
  static qoro::mvc::CommandFactory command;
  return command;
}
}  // namespace

void Game::SetStartCommand(qoro::mvc::CommandFactory command) { StartCommand() = std::move(command); }

void Game::Describe(engine::ComponentType<Game>& type) {
  type.Name("Game")
      .Field("RootUI", &Game::RootUI)
      .Field("Root2D", &Game::Root2D)
      .Field("Root3D", &Game::Root3D);
}

void Game::Awake() {
  _ins = this;
  QoAPP::_ins = this;
  Init();
  StartGame();
}

void Game::InitCommand() {
  // An empty factory is not registered, because calling it in the START send would throw
  // std::bad_function_call.
  if (StartCommand()) RegCommand(mvc::Notf::START, StartCommand());
}

void Game::StartGame() {
  // The three roots travel as one argument, so a command finds them all in `data` and its `param`
  // is null.
  Send(mvc::Notf::START, std::vector<engine::Ref<engine::Transform>>{RootUI, Root2D, Root3D});
}
