#pragma once

namespace testsupport {

// Calls T::ResetForTests() when made and again when it goes, so that a process-wide stand-in starts
// every test fresh and leaves nothing behind for the next one.
template <class T>
class ResetAround {
public:
    ResetAround() { T::ResetForTests(); }
    ~ResetAround() { T::ResetForTests(); }
    ResetAround(const ResetAround&) = delete;
    ResetAround& operator=(const ResetAround&) = delete;
};

}  // namespace testsupport
