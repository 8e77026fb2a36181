#pragma once

#include <memory>
#include <vector>

#include "processes/Process.h"

namespace torvane::processes {

// Runs processes one after another: each starts when the one before it completes.
class Sequence : public Process {
public:
    // `first` (when given) is waited for but not started: its caller has started it or will.
    static std::shared_ptr<Sequence> create(std::shared_ptr<Process> first = nullptr);

    virtual Sequence& add(std::shared_ptr<Process> process);

    // Starts the next queued process, or completes the sequence when none is queued.
    Sequence& start() override;
    Sequence& stop() override;
    Sequence& pause() override;
    Sequence& resume() override;

    // The process whose completion the sequence waits for (or waited for last).
    [[nodiscard]] std::shared_ptr<Process> curSub() const;

    std::vector<std::shared_ptr<Process>> subs;

private:
    void follow(const std::shared_ptr<Process>& process);

    // The process's `complete` holds the sequence; the sequence holds the process it waits for
    // only until it completes, so a finished chain does not keep itself alive. A chain abandoned
    // half-way (its current process stopped for good) stays alive until the process completes.
    std::shared_ptr<Process> waitingFor_;
    std::weak_ptr<Process> finished_;
};

}  // namespace torvane::processes
