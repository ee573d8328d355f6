#pragma once

// A loopback TCP port nobody listens on right now.
unsigned short freeLoopbackPort();
