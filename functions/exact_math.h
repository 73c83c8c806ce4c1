#pragma once

// The function keys' mathematics in the calculator's own code, so that the Linux and the
// Windows build show the same digits: the C runtimes' sin, cos, log and pow differ in the last
// bit for some arguments. Each result is the double nearest the true value (computed with about
// 106 bits and rounded once), as a correctly rounded library gives it.
namespace rachomat::exact {

// Sine and cosine of an angle in radians between 0 and pi/2.
double sinFirstQuadrant(double x);
double cosFirstQuadrant(double x);

// Natural logarithm of a positive finite number.
double ln(double x);

// x * x * x rounded once.
double cube(double x);

}  // namespace rachomat::exact
