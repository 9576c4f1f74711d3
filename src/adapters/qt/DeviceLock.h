#pragma once
// One Fernwink on a serial device at a time, by a lock that ends with the
// process that holds the device, however it ends. QSerialPort's own means
// outlive a holder that is killed: its exclusive mode stays on the device
// for as long as any other program (`rfcomm connect`, a terminal) holds it
// open, and keeps every later opener but root out. So the port lifts that
// mode at once and locks the device's open file in its place.

namespace fw::qt {

// For the descriptor QSerialPort has just opened: 0 when this process now
// holds the device, EWOULDBLOCK when another holds it, or the errno of a
// lock the device's file cannot take (the device is then used unlocked).
int holdDevice(int fd);

}  // namespace fw::qt
