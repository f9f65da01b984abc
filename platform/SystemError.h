#pragma once
// The reason a file operation failed, phrased for a message to the user from the system's error
// number: "the disk is full" rather than "No space left on device".

#include <QString>

namespace zorv {

// A phrase that completes a sentence such as "The file cannot be written: " (no capital, no stop).
QString FileErrorReason(int error);

}  // namespace zorv
