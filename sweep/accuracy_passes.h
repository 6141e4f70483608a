// The passes that sweep's statistical run needs besides the statistics
// writers, as sweep installs them: the smoothing of a statistics file and
// the delivery-accuracy pass with our accuracy routine (VELKOR). sweep's
// Monte-Carlo run and sweep-bench both take them from here.
#pragma once

#include "accuracy/delivery_accuracy.h"
#include "accuracy/smoothing.h"
#include "outside/velkor.h"
#include "statistics/run_analysis.h"

namespace sweep {

inline statistics::AnalysisPasses AccuracyPasses() {
  statistics::AnalysisPasses passes;
  passes.SmoothStatFile = [](accuracy::RunState& s, platform::ProgressSink& p, platform::Runtime rt) {
    accuracy::SmoothStatFile(s, p, rt);
  };
  passes.CollectDeliveryAccuracy = [](accuracy::RunState& s, platform::ProgressSink& p, platform::Runtime rt) {
    accuracy::CollectDeliveryAccuracy(s, outside::VELKOR, p, rt);
  };
  return passes;
}

}  // namespace sweep
