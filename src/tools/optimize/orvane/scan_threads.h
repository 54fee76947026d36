// The walk and the statistics, each on a thread of its own. The window reads the model once a thread has ended.
#pragma once

#include "disk_model.h"
#include "platform/thread.h"

namespace orvane {

class ScanThread : public platform::Worker {
 public:
  ScanThread(DiskModel& model, ScanRequest request, platform::Progress& progress)
      : model_(model), request_(std::move(request)), progress_(progress) {}

 protected:
  void Execute() override { ScanDisk(model_, request_, StopToken(), progress_); }

 private:
  DiskModel& model_;
  ScanRequest request_;
  platform::Progress& progress_;
};

class StatisticsThread : public platform::Worker {
 public:
  explicit StatisticsThread(DiskModel& model) : model_(model) {}

 protected:
  void Execute() override { ComputeExtensions(model_); }

 private:
  DiskModel& model_;
};

}  // namespace orvane
