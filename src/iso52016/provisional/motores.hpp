// Stand-ins of the engines' module until the real one is joined: the climate records of the 32
// reference climates, the use calendars of every name the profiles give, and an hourly engine that
// is NOT the ISO 52016-1 hourly method (a steady hourly balance, see README). Their figures are
// stand-in figures.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "iso52016/motores.hpp"
#include "tarvo/standin/clima_horario.hpp"

namespace iso52016 {

// The climate key of the engines' records ("D3_peninsula") for a zone and territory key of the
// host ("D3_peninsular", "A2_extrapeninsular"); none for a text that is neither.
std::optional<std::string> claveClimaDeZona(std::string_view zonaHE1PeninsularOExtrapeninsular);

// The 32 reference climates from the bundled monthly data (temperature, humidity, irradiation):
// keys "<zone>_peninsula" for the 12 mainland zones and "<zone>_canarias" for the 20 of the islands.
class ClimasProvisionales : public Climas {
 public:
  ClimasProvisionales();
  const Clima* get(std::string_view municipio) const override;
  const std::map<std::string, Clima, std::less<>>& todos() const { return climas_; }

 private:
  std::map<std::string, Clima, std::less<>> climas_;
};
// Read once.
const ClimasProvisionales& climasProvisionales();

// The hourly series of a climate key from its reference file in EPW format (`data/climas/<key>.epw`,
// "D3_peninsula.epw"), read on first use and kept. UserDataError for a key that is not one of the 32.
const tarvo::standin::ClimaHorario& climaHorarioProvisional(std::string_view municipio);

// Every calendar name the profiles give, with hourly shapes of our own (README): a year of 8760
// hours starting on a Monday; tertiary calendars on during their hour mark's hours from 8:00 (all
// day for 24 h) from Monday to Friday, whatever the intensity; residential ones by hour of day.
class CalendariosProvisionales : public Calendarios {
 public:
  CalendariosProvisionales();
  const Calendario* get(std::string_view nombre) const override;
  const std::map<std::string, Calendario, std::less<>>& todos() const { return calendarios_; }

 private:
  std::map<std::string, Calendario, std::less<>> calendarios_;
};
const CalendariosProvisionales& calendariosProvisionales();

// The hourly stand-in: a climate table of 9504 hours from the monthly series (each month's mean
// temperature and mean irradiance, the warm-up month December's), internal gains from the
// calendars, and per hour the heat the zone's transmission and ventilation conductance needs to
// hold 20 °C (heating) or 25 °C (cooling) against the outdoor air, less or plus the gains, within
// the power limits; the warm-up month not counted. UserDataError for a climate key it does not
// know or a floor area not above 0.
class MotorHorarioProvisional : public MotorHorario {
 public:
  MotorHorarioProvisional(const ArgumentosMotorHorario& argumentos, const Climas& climas,
                          const Calendarios& calendarios);
  const TablaClima& tablaClimData() const override { return tabla_; }
  std::size_t numeroPasos() const override { return cargasInternas_.size(); }
  std::vector<double> getTemperaturasMedias() override;
  void inicializaParametrosCalculados() override;
  std::vector<std::vector<double>> getTablaRadiacionIndidente(const TablaClima& tabla,
                                                              const std::vector<std::string>& Or_eli) override;
  void calcula(const core::Value& barraProgreso) override;
  double ddaBrutaCal() const override { return ddaBrutaCal_; }
  double ddaBrutaRef() const override { return ddaBrutaRef_; }
  // W per time step.
  const std::vector<double>& cargasInternas() const { return cargasInternas_; }

 private:
  ArgumentosMotorHorario argumentos_;
  const Clima* clima_;
  TablaClima tabla_;
  std::vector<double> cargasInternas_;
  double H_ = 0.0;  // W/K to outdoor air
  double ddaBrutaCal_ = 0.0;
  double ddaBrutaRef_ = 0.0;
};

class FabricaMotorHorarioProvisional : public FabricaMotorHorario {
 public:
  std::unique_ptr<MotorHorario> crea(const ArgumentosMotorHorario& argumentos) override;
};

}  // namespace iso52016
