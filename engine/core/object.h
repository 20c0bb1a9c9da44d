#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a weak handle can point at. The life token dies with the object,
// which is how a Ref learns that its target is gone.
class Object {
 public:
  Object();
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const void> LifeToken() const { return life_; }
  std::uint64_t InstanceId() const { return id_; }

 private:
  std::shared_ptr<const void> life_;
  std::uint64_t id_;
};

}  // namespace engine
