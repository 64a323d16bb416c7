// Our monthly engine on an engine project: the project read once into the monthly engine's arrays
// (the copies with their collecting areas, the climate record's months, the set-point records, the
// ventilation and the internal gains), then our own monthly calculation (iso52016/motor_mensual.hpp).
#pragma once

#include <array>
#include <string>

#include "iso52016/clima_mensual.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motor_mensual.hpp"
#include "iso52016/motores.hpp"

namespace iso52016 {

// The months of a climate record under its key: irradiation in kWh/m² to W/m² (× 1000 ÷ the month's
// hours) on the surfaces the record names ("Norte" ... "NO", "Techo" for the horizontal).
ClimaMensual climaMensual(const Clima& clima, std::string clave);

// The set-point of each hour of a day from a set-point record: the set-point temperature, and the
// reduced one over the night's reduction hours, which end at 7:00 (when the reduction repeats on any
// day of the week), and over the day's reduction hours, in the middle of the hours of use. Hours are
// rounded to whole hours; the night and the day reductions together take at most the whole day.
// A value that is not a finite number is a user-data error naming it.
std::array<double, 24> consignasDelDia(const CalendarioConsigna& consigna);

// The collecting areas the copies themselves give (`areaCaptadoraSolarEfectiva`).
CaptacionCopias captacionDeLasCopias();

// The engine project read once into the arrays of one monthly run: its copies (leeElementos with
// `captacion`), its floor area and thermal-mass class, the outdoor air flow of its ventilation rate
// over its volume, the monthly mean lighting and equipment powers of its building type, and the
// day's set-points of its two set-point records. UserDataError as those readings give it.
EntradaMotorMensual entradaMotorMensual(const ProyectoISO52016& proyecto, const CaptacionCopias& captacion);

// The results of the engine interface from a run: the months and each element's share by its name
// (shares of elements bearing the same name added together).
ResultadoMensual resultadoMensual(const ResultadoMotorMensual& r);

// Our monthly calculation as the monthly engine of the engine projects: the project's climate from
// the climate records given (which must outlive the engine). UserDataError for a project whose
// climate key no record bears.
class MotorMensualPropio : public MotorMensual {
 public:
  explicit MotorMensualPropio(const Climas& climas) : climas_(climas) {}
  ResultadoMensual calculaDemandasISO52016(const ProyectoISO52016& proyecto) override;
  // The whole record of the last run: the figures of each month and each element's share.
  const ResultadoMotorMensual& ultimoCalculo() const { return ultimo_; }

 private:
  const Climas& climas_;
  ResultadoMotorMensual ultimo_;
};

// The monthly climate of an engine project from the climate records; UserDataError naming the key
// when no record bears it.
ClimaMensual climaMensualDelProyecto(const ProyectoISO52016& proyecto, const Climas& climas);

}  // namespace iso52016
