/*
 * Chains processes by making the sequence's start() a listener on the current process's
 * completion, so each completion pulls in the next queued process. Stop, pause and resume are
 * passed to the current process.
 */
#include "processes/Sequence.h"

namespace torvane::processes {

std::shared_ptr<Sequence> Sequence::create(std::shared_ptr<Process> first) {
    auto sequence = std::make_shared<Sequence>();
    if (first) sequence->follow(first);
    return sequence;
}

void Sequence::follow(const std::shared_ptr<Process>& process) {
    // The strong hold keeps the waited-for process alive, and any earlier finished one is
    // forgotten.
    waitingFor_ = process;
    finished_.reset();
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    process->complete.add<&Process::start>(self);
}

Sequence& Sequence::add(std::shared_ptr<Process> process) {
    subs.push_back(std::move(process));
    return *this;
}

Sequence& Sequence::start() {
    if (subs.empty()) {
        if (waitingFor_) {
            // The last process moves to a weak reference. The chain then stops keeping it alive,
            // while curSub can still reach it.
            finished_ = waitingFor_;
            waitingFor_.reset();
        }
        complete.dispatch();
        return *this;
    }
    auto next = subs.front();
    subs.erase(subs.begin());
    // Follow comes before start so that a process which completes inside start() still finds the
    // sequence listening.
    follow(next);
    next->start();
    return *this;
}

std::shared_ptr<Process> Sequence::curSub() const {
    return waitingFor_ ? waitingFor_ : finished_.lock();
}

Sequence& Sequence::stop() {
    if (auto p = curSub()) p->stop();
    return *this;
}

Sequence& Sequence::pause() {
    if (auto p = curSub()) p->pause();
    return *this;
}

Sequence& Sequence::resume() {
    if (auto p = curSub()) p->resume();
    return *this;
}

}  // namespace torvane::processes
