#pragma once
// The texts the filter's setup and result windows share: the group titles and the
// conditions' check boxes, so that the result window names what the setup chose.

namespace qv7 {

inline constexpr char kHighFilterText[] = "High Filter";
inline constexpr char kLowFilterText[] = "Low Filter";
inline constexpr char kWindowFilterText[] = "Window Filter";
inline constexpr char kTemperatureGroupText[] = "Temperature";
inline constexpr char kHumidityGroupText[] = "Relative Humidity";
inline constexpr char kInternalGroupText[] = "Int. Temperature";
inline constexpr char kExternalGroupText[] = "Ext. Temperature";

} // namespace qv7
