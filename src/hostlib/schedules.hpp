// The schedule data of the ISO 52016 engines: three objects read once from "calendarios.dump".
#pragma once

#include <filesystem>

#include "core/value.hpp"

namespace hostlib::schedules {

// The schedule file's name, in the host's schedule folder (`rutaActual`).
inline constexpr const char* kArchivo = "calendarios.dump";

// The three objects of the file, in the file's order. Our own data (data/README.md) holds:
// - calendarios: calendar name -> a list of seven day types, Monday first ("laborable", "sabado",
//   "festivo");
// - periodosAnuales: period name -> a list of (first month, first day, last month, last day) tuples;
// - periodosDiarios: period name -> a list of 24 hourly fractions (0 to 1), from 0 h.
// Their shapes are not checked here: whoever reads them decides what they must hold.
struct Datos {
  core::Value calendarios;
  core::Value periodosAnuales;
  core::Value periodosDiarios;
};

// The schedule file of a folder: one separator between them, none added after one.
std::filesystem::path rutaArchivo(const std::filesystem::path& rutaActual);

// The first three protocol-0 records of the file, in order; what follows them is not read. No class
// instance is built: every record must hold plain values. core::IoError naming the file when it
// cannot be read; core::FileError naming the file when it holds fewer than three records, a
// damaged one or a class instance. Nothing is kept on a failure.
Datos leer(const std::filesystem::path& archivo);

// The three objects of the host's schedule folder, read on the first call of the process and the
// same objects on every later one. A failed read keeps nothing, so the next call reads again.
const Datos& datos();

}  // namespace hostlib::schedules
