#pragma once
// The chemical part of the input snapshot, taken and put back as core/SaveRestore.h describes.

namespace zorv {

class Program;

void SaveRestoreChem(Program& prog);

}  // namespace zorv
