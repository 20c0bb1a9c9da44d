/*
 * Gives each object its own life token and an increasing id.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t next_instance_id = 1;
}

Object::Object() : life_(std::make_shared<char>(0)), id_(next_instance_id++) {}

}  // namespace engine
