#pragma once

#include <string>

#include "framework/mvc/listen_list.h"

namespace qoro::mvc {

// A data model registered with the facade by its type (this game registers none).
class QoModel {
 public:
  explicit QoModel(std::string name) : name_(std::move(name)) {}
  virtual ~QoModel() = default;

  const std::string& Name() const { return name_; }

  // After registration.
  virtual void Add() {}
  // The notification pairs this model handles; built fresh on every call.
  virtual ListenList Listen() { return {}; }
  // After deregistration.
  virtual void Rem() {}

 private:
  std::string name_;
};

}  // namespace qoro::mvc
