/*
 * Reads the object kinds into two views of the same rows: a map for lookup by number and a vector
 * that keeps table order. Parse fills both together, once until Reset.
 */
#include "config/cfgs/model_cfgs.h"

#include <fmt/format.h>

#include "config/cfgs/row_reader.h"

std::optional<ModelCfgs::Index> ModelCfgs::_dic;

void ModelCfgs::Parse(const std::shared_ptr<const Table>& data) {
  if (_dic) return;
  _dic.emplace();
  cfgs::ReadRows(data, "ModelCfgs", 1, [](cfgs::RowCells& cells) {
    auto row = std::make_shared<ModelCfgs>();
    row->_UUID = cells.Int(0);
    if (cells.failed()) return;
    // Checked before either container is touched, so a repeated kind enters neither and the two
    // hold the same rows.
    if (_dic->byKind.contains(row->_UUID)) return cells.Reject(fmt::format("repeats kind {}", row->_UUID));
    row->_path = fmt::format("element/{}", row->_UUID);
    // Copies the pointer; the move has to wait for the last use, or the list would receive null.
    _dic->byKind.emplace(row->_UUID, row);
    _dic->inOrder.push_back(std::move(row));
  });
}

std::shared_ptr<const ModelCfgs> ModelCfgs::Get(int UUID) {
  if (!_dic) return nullptr;
  auto it = _dic->byKind.find(UUID);
  return it == _dic->byKind.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const ModelCfgs>> ModelCfgs::GetList() {
  if (!_dic) return {};
  return _dic->inOrder;
}

void ModelCfgs::Reset() { _dic.reset(); }
