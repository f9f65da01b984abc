#pragma once
// Where the program puts a file whose place the user has not chosen: the folder the Save As
// dialog opens in, and the folder that takes a printout's PDF file where no printer is installed.

#include <QString>

namespace zorv {

// The program's folder when files can be written there, else the user's home folder (a program
// installed where it may not write, or whose folder is gone). Asked at each use: the answer
// changes when the folder does.
QString SaveFolder(const QString& programFolder);

}  // namespace zorv
