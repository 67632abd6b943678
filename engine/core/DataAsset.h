// The base of designer-authored data records loaded from content files
// ({"type": "GameData", ...fields}). Data assets are read-only at run time.
#pragma once

#include "engine/core/TypeInfo.h"

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }
};

}  // namespace engine
