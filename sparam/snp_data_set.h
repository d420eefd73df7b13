#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/cplx_num.h"
#include "library/runtime_failure.h"
#include "library/file_stamp.h"

// The S-parameter analyser's data-set slots: up to six Touchstone files held
// at once, each in a numbered slot 1 ... 6 (index 0 exists and is never used).
// The Touchstone reader (touchstone_reader.h) is the only writer of the file
// data; everything else reads it. Every index into these arrays is checked:
// an index outside an array throws RuntimeFailure(kSubscriptOutOfRange), which
// the procedure that indexed catches like any other run-time failure.
namespace rafton::sparam {

// Flags hold -1 for true and 0 for false.
inline constexpr std::int16_t kFlagTrue = -1;
inline constexpr std::int16_t kFlagFalse = 0;

// The number of data-set slots of the analyser.
inline constexpr int NumDataSets = 6;

// A vector whose every index is checked (negative or past the end throws
// RuntimeFailure(kSubscriptOutOfRange)); signed indexes, since the callers
// compute them.
template <class T>
class CheckedArray {
 public:
  CheckedArray() = default;
  // n elements, each value-initialised (zero, empty).
  explicit CheckedArray(long n) : v_(n > 0 ? static_cast<std::size_t>(n) : 0) {}
  explicit CheckedArray(std::vector<T> values) : v_(std::move(values)) {}

  T& operator[](long i) { return v_[Index(i)]; }
  const T& operator[](long i) const { return v_[Index(i)]; }

  long size() const { return static_cast<long>(v_.size()); }
  bool empty() const { return v_.empty(); }
  // Index of the last element; -1 when empty.
  long last() const { return size() - 1; }

  void push_back(const T& x) { v_.push_back(x); }
  void clear() { v_.clear(); }

  typename std::vector<T>::iterator begin() { return v_.begin(); }
  typename std::vector<T>::iterator end() { return v_.end(); }
  typename std::vector<T>::const_iterator begin() const { return v_.begin(); }
  typename std::vector<T>::const_iterator end() const { return v_.end(); }

  const std::vector<T>& values() const { return v_; }

 private:
  std::size_t Index(long i) const {
    if (i < 0 || i >= size()) throw RuntimeFailure(kSubscriptOutOfRange);
    return static_cast<std::size_t>(i);
  }
  std::vector<T> v_;
};

// The S-parameters of one data set at every file point: element (p, i, j) is
// Sij at SFreq[p], for p = 0 ... points - 1 and i, j = 1 ... numPorts. The pair
// is the file's own, unconverted:
//   Format "RI": {real part, imaginary part}
//   Format "MA": {linear magnitude, angle in degrees}
//   Format "DB": {magnitude in dB, angle in degrees}
// Angles are stored exactly as the file gives them.
//
// Only the numPorts x numPorts pairs a point has are stored (row by row: S11,
// S12, S21, S22), so a long sweep costs what its numbers cost. Port index 0
// holds no data: reading it gives zero, and a writable reference to it is a
// run-time failure like any other index outside the table.
class SParamTable {
 public:
  SParamTable() = default;
  // Zero-filled, points x numPorts x numPorts.
  SParamTable(long points, int numPorts);
  // Takes the pairs of every point, points x numPorts x numPorts in the order
  // above; a count that does not match is a run-time failure.
  SParamTable(long points, int numPorts, std::vector<CplxNum> pairs);

  CplxNum& operator()(long p, long i, long j) { return v_[Index(p, i, j)]; }
  const CplxNum& operator()(long p, long i, long j) const;

  long Points() const { return points_; }
  int NumPorts() const { return ports_; }
  bool empty() const { return points_ == 0; }

 private:
  std::size_t Index(long p, long i, long j) const;
  long points_ = 0;
  int ports_ = 0;
  std::vector<CplxNum> v_;
};

// The noise parameters of one data set, one element per noise point
// q = 0 ... NoiseLast.
struct NoiseData {
  // Minimum noise figure, dB, as in the file.
  CheckedArray<float> NFmin;
  // Optimum source reflection coefficient as in the file: Re = magnitude
  // (a plain linear magnitude in every format: a Touchstone noise row always
  // gives |Gopt| and its angle, whatever the option line's format), Im = angle
  // in degrees. In a slot whose Format is "MA" or "DB" a negative angle is
  // stored with 360 added; in an "RI" slot the angle is stored unchanged.
  CheckedArray<CplxNum> GammaOpt;
  // Noise resistance normalised to the reference impedance, as in the file
  // (rn); the ohmic value is rn x RefZ.
  CheckedArray<float> Rn;
};

// One data-set slot. Counts (SLast, NoiseLast) are 32-bit: a modern analyser's
// sweep of 100,001 points must fit.
struct SnpDataSet {
  std::string Format;   // "RI", "MA" or "DB" (upper case)
  std::int16_t Loaded = kFlagFalse;    // -1 after a successful read
  std::int16_t ReadDone = kFlagFalse;  // -1 after any read that ended (loaded or failed)
  std::int16_t PlotSlot = 0;  // kept by the display procedures, never by the reader
  std::string FileTitle;  // file name without folder
  std::string Folder;     // folder of the file, without a trailing separator
  // S-data frequencies in MHz, in file order, strictly increasing; double
  // precision so that close points (1 GHz and 1 GHz + 10 Hz) stay apart.
  CheckedArray<double> SFreq;
  // Noise-data frequencies in MHz, in file order, strictly increasing.
  CheckedArray<double> NoiseFreq;
  std::string FreqUnit;   // "HZ", "KHZ", "MHZ" or "GHZ" (upper case)
  std::int32_t SLast = 0;      // index of the last S-data point (points - 1)
  std::int32_t NoiseLast = 0;  // index of the last noise point; -1 without noise data
  std::int16_t HasNoise = kFlagFalse;  // -1 when the file has a noise section
  std::string ParamType;  // "S" in every loaded slot
  std::int16_t NumPorts = 0;  // 1 or 2, from the file name
  float RefZ = 0.0f;          // reference impedance, ohms (> 0 in a loaded slot)
  double FileStart = 0.0;     // SFreq[0], MHz
  double FileStop = 0.0;      // SFreq[SLast], MHz
  double FileStep = 0.0;      // (FileStop - FileStart) / SLast, MHz; 0 for a one-point file
  // The file's size and time as the read found them, so that the file view
  // can tell the file that was loaded from a later one under its name.
  std::optional<FileStamp> Stamp;
};

// The slots of the analyser window and the fields that go with them.
struct SnpSlots {
  // Indexes 0 ... NumDataSets; slot 0 is allocated and never used.
  CheckedArray<SnpDataSet> DataSets{NumDataSets + 1};
  // RawS[k](p, i, j): S-parameters of data set k (SParamTable above).
  CheckedArray<SParamTable> RawS{NumDataSets + 1};
  // RawNoise[k]: noise parameters of data set k.
  CheckedArray<NoiseData> RawNoise{NumDataSets + 1};
  // Folder in which the open dialog starts: "Database" under the program
  // folder until a file has been loaded, then the folder of the last file.
  std::string DataFolder;
  // Number of S-data points of the last file whose frequencies were copied
  // into the frequency boxes.
  float FilePoints = 0.0f;
  // -1: the frequency grid or the interpolated data may no longer match the
  // boxes or the data sets; 0: the last interpolation run completed.
  std::int16_t NeedInterpolation = kFlagFalse;
};

// The slots as the analyser window's load leaves them: every slot empty and
// DataFolder = appPath + "/Database".
SnpSlots NewSnpSlots(const std::string& appPath);

// True when data set k (1 ... NumDataSets) is loaded and its last read
// completed: the only slots whose arrays may be used.
bool IsUsable(const SnpSlots& slots, int k);

}  // namespace rafton::sparam
