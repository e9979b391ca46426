// The APU's fields that a save state does not hold (the port queue and its
// indices, the clock and the tie to the CPU's time line), captured so a test
// can compare them after two loads.
//
// Plain C++ (no test framework): the fuzz targets use it too.
#pragma once
#include <cstdint>

#include "runtime/apu/apu.h"

struct SoundTiming {
  ApuQueueEntry queue[kApuQueueSize];
  uint32_t queue_read, queue_write;
  uint64_t clock, anchor_cpu, anchor_apu, last_queued_cpu, last_due;
  uint8_t anchored;

  explicit SoundTiming(const Apu *apu) {
    for (uint32_t i = 0; i < kApuQueueSize; i++) queue[i] = apu->queue[i];
    queue_read = apu->queue_read;
    queue_write = apu->queue_write;
    clock = apu->clock;
    anchor_cpu = apu->anchor_cpu;
    anchor_apu = apu->anchor_apu;
    last_queued_cpu = apu->last_queued_cpu;
    last_due = apu->last_due;
    anchored = apu->anchored;
  }
  SoundTiming() = default;

  bool operator==(const SoundTiming &o) const {
    for (uint32_t i = 0; i < kApuQueueSize; i++) {
      if (queue[i].due != o.queue[i].due || queue[i].port != o.queue[i].port || queue[i].value != o.queue[i].value)
        return false;
    }
    return queue_read == o.queue_read && queue_write == o.queue_write && clock == o.clock &&
           anchor_cpu == o.anchor_cpu && anchor_apu == o.anchor_apu && last_queued_cpu == o.last_queued_cpu &&
           last_due == o.last_due && anchored == o.anchored;
  }
};
