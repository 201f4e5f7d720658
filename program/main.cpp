// Quendrix: the program on the real Qt windows.
#include "app/startup.h"
#include "framework/qt/qtbackend.h"
#include "mainwindow/frmcameramain.h"

int main(int argc, char** argv) {
  InitProgram();
  RegisterMainWindow();
  int status = fw::qt::Run(argc, argv, StartProgram);
  EndProgram();
  return status;
}
