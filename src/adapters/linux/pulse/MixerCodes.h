#pragma once
// The multimedia system's error codes that the sound server's answers are
// told in, so that the core's error texts name the same numbers a Windows
// user of the program knows.
namespace fw::pulse {

inline constexpr int kMixerOk = 0;
// The server refused the call for a reason of its own (access, bad value).
inline constexpr int kMmsysErrError = 1;          // MMSYSERR_ERROR
// No sound server reachable, the connection broke, or no answer in time.
inline constexpr int kMmsysErrNoDriver = 6;       // MMSYSERR_NODRIVER
// No default sink, or a line identifier that names no sink (any more).
inline constexpr int kMixerErrInvalLine = 1024;   // MIXERR_INVALLINE
// A control identifier that names no control of a present sink.
inline constexpr int kMixerErrInvalControl = 1025;  // MIXERR_INVALCONTROL

}  // namespace fw::pulse
