#pragma once
// When the picture's own code stops: a deadline on a clock its caller gives, and the steps of
// every loop whose length grows with a picture's data, counted so that the deadline is read every
// few of them.
//
// Every loop over a picture's data (its records decoded, its points mapped, cut and walked, its
// texts laid out and their outlines made and cut) takes a step for each element it handles, in
// units of StepsOf below, and stops once Steps::take says the deadline has passed. The clock is
// read every BetweenReadings steps and before every record, so however a file is made, no more
// than BetweenReadings steps (a couple of milliseconds of the slowest kind) pass between two
// readings. What a back end hands to Qt's own drawing calls, which nothing can stop part way, is
// priced by the counter instead (WmfCounter.h) and refused before it is begun.

#include <chrono>
#include <cstdint>
#include <functional>

namespace zorv::wmf {

// The clock a deadline is read on, and a reading of it: the program's desktop gives its steady
// clock, a test one that moves as it is read.
using DrawingClock = std::chrono::steady_clock;
using ClockReading = std::function<DrawingClock::time_point()>;

// Told of every step a loop takes and of every reading of the deadline's clock: a fuzz target's or
// a test's measure of the work done between two readings, whatever the machine's load.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void stepped(std::uint64_t steps) = 0;
    virtual void clockRead() = 0;
};

// When a read or walk stops: once its clock reads past at. The default never passes, and its clock
// is never read; any other has a clock of its caller's.
struct Deadline {
    DrawingClock::time_point at = DrawingClock::time_point::max();
    ClockReading clock;
    StepObserver* observer = nullptr;  // told of the steps and readings of what it bounds

    Deadline() = default;
    Deadline(DrawingClock::time_point at_, ClockReading clock_, StepObserver* observer_ = nullptr)
        : at(at_), clock(std::move(clock_)), observer(observer_)
    {
    }
    // The deadline after the given time from the clock's reading now.
    static Deadline after(DrawingClock::duration time, ClockReading clock, StepObserver* observer = nullptr)
    {
        const DrawingClock::time_point now = clock();
        return Deadline(now + time, std::move(clock), observer);
    }
    // Whether the clock reads past at (a deadline that never passes reads nothing).
    bool passed() const
    {
        if (observer)
            observer->clockRead();
        return at != DrawingClock::time_point::max() && clock && clock() > at;
    }
};

// What one element of a loop costs in steps: a step is at most a couple of microseconds of work
// on this class of machine (bench/bench_wmf_record.cpp measures the slowest kinds).
struct StepsOf {
    static constexpr std::uint64_t Point = 1;           // a point decoded, mapped, cut or walked
    static constexpr std::uint64_t Character = 1;       // a character decoded, measured or placed
    static constexpr std::uint64_t Glyph = 1;           // a glyph of a laid-out text looked at
    static constexpr std::uint64_t GlyphOutline = 32;   // a glyph's outline made
};

// The steps of one read or walk against its deadline.
class Steps {
public:
    static constexpr std::int64_t BetweenReadings = 1024;

    explicit Steps(const Deadline& deadline) : deadline_(deadline) {}
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    // Takes n steps (n at most a few hundred: a loop takes them element by element); false once
    // the deadline has passed, when the loop stops there.
    bool take(std::uint64_t n = 1)
    {
        if (late_)
            return false;
        if (deadline_.observer)
            deadline_.observer->stepped(n);
        left_ -= std::int64_t(n);
        return left_ > 0 || read();
    }
    // Reads the deadline's clock now (a walk does before every record); false once it has passed.
    bool read()
    {
        left_ = BetweenReadings;
        if (!late_)
            late_ = deadline_.passed();
        return !late_;
    }
    // Whether the deadline was found passed: the read or walk stops.
    bool late() const { return late_; }
    const Deadline& deadline() const { return deadline_; }

private:
    const Deadline& deadline_;
    std::int64_t left_ = BetweenReadings;
    bool late_ = false;
};

}  // namespace zorv::wmf
