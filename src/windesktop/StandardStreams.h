#pragma once
// A program of the GUI subsystem has standard streams only when its
// starter gave it some (a redirect, a pipe, wine's terminal). Started from
// a console without one, it writes into that console, so that --help and
// the log lines are seen there as on Linux; started from the desktop, its
// lines go nowhere.
namespace fw::windesktop {

void useParentConsoleIfNoStreams();

}  // namespace fw::windesktop
