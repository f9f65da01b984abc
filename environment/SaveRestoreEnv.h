#pragma once
// The environment part of the input snapshot, taken and put back as core/SaveRestore.h describes.

namespace zorv {

class Program;

void SaveRestoreEnv(Program& prog);

}  // namespace zorv
