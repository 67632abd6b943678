// What the third video network's client library offers the game: it loads
// and readies its videos by itself; the game tests readiness (of the default
// placement, or of a named one) and shows a named placement with options
// whose result callback hears how the video ended.
#pragma once

#include <functional>
#include <string>

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class ThirdNetworkClient {
 public:
  virtual ~ThirdNetworkClient() = default;

  // The default placement, the one the library tests when none is named.
  virtual bool IsReady() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};
