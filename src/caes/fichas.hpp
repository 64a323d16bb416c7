// The savings sheets: the sheet family with its eighteen official classes, their documents and the
// window rows of the window-renewal sheets.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "orm/classinfo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"
#include "orm/model.hpp"

namespace caes {

class Actuacion;
class Documento;
class Ficha_Res070_Hueco;
class Ficha;

// The activity of a building whose lighting a LED sheet replaces; it sets the hours of use.
enum class Actividad {
  Oficinas,
  EdificiosEducativos,
  Hospitales,
  Hoteles,
  Restaurantes,
  InstalacionesDeportivas,
  Comercio,
  Industrias,
};

// What the savings-certificate server made of a sheet.
enum class EstadoEnvio {
  SinEnviar,
  Aceptada,
  Rechazada,
};

}  // namespace caes

template <>
struct orm::Choice<caes::EstadoEnvio> {
  static constexpr orm::ChoiceEntry<caes::EstadoEnvio> entries[] = {
      {caes::EstadoEnvio::SinEnviar, "Sin enviar"},
      {caes::EstadoEnvio::Aceptada, "Aceptada"},
      {caes::EstadoEnvio::Rechazada, "Rechazada"},
  };
};

template <>
struct orm::Choice<caes::Actividad> {
  static constexpr orm::ChoiceEntry<caes::Actividad> entries[] = {
      {caes::Actividad::Oficinas, "Oficinas"},
      {caes::Actividad::EdificiosEducativos, "Edificios educativos"},
      {caes::Actividad::Hospitales, "Hospitales"},
      {caes::Actividad::Hoteles, "Hoteles"},
      {caes::Actividad::Restaurantes, "Restaurantes"},
      {caes::Actividad::InstalacionesDeportivas, "Instalaciones deportivas"},
      {caes::Actividad::Comercio, "Comercio mayorista y minorista"},
      {caes::Actividad::Industrias, "Industrias de fabricación"},
  };
};

namespace caes {

// The yearly hours of use of an activity.
int horasDeUso(Actividad a);

// One document a sheet requires, as the sheet's construction creates it.
struct FilaDocumento {
  std::string_view nombre;
  bool seGenera;
  bool seModifica;
};
// Every sheet's seven documents, then the two the heat-pump sheets add.
std::span<const FilaDocumento> documentosDeFicha();
std::span<const FilaDocumento> documentosDeFichaBombaDeCalor();

// What a sheet class stores when it is constructed: its row of the official catalogue.
struct CatalogoFicha {
  std::string_view codigo;
  std::string_view nombre;
  double duracion;
};

// What a family of sheets does, given by the class that defines it and inherited by the classes
// built on it: the computation of its inputs, the data it sends, the documents it requires.
struct CalculoFicha {
  void (*parametros)(Ficha& ficha);
  core::Value (*datos)(const Ficha& ficha);
  std::span<const FilaDocumento> (*documentos)();
};

// The headings of the situation before and after the action in the sheets' justification texts.
inline constexpr std::string_view kSituacionDePartida = "<br/><font size='12'><strong>SITUACIÓN DE PARTIDA<br/></strong></font>";
inline constexpr std::string_view kTrasLaActuacion =
    "<br/><br/><font size='12'><strong>TRAS LA ACTUACIÓN<br/></strong></font>";

// A savings sheet of an action. The bare class is built with named values; each official sheet
// class is built empty (a named value is a core::TypeError) and stores its code, name and duration
// and one set of its documents.
class Ficha : public orm::Record<Ficha> {
  ORM_SCHEMA(Ficha)

 public:
  using H = orm::Of<Ficha>;
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Text codigo{"codigo"};
  static constexpr H::Link<Actuacion> actuacion{"actuacion"};
  // The server's figures for the sheet: the price of one kWh saved and the energy saved. A sheet
  // the server refused holds neither, and `estadoEnvio` says so; every reader skips such a sheet.
  static constexpr H::Real preciokWh{"preciokWh"};
  static constexpr H::Real ahorroEnergetico{"ahorroEnergetico"};
  static constexpr H::Choice<EstadoEnvio> estadoEnvio{"estadoEnvio"};
  static constexpr H::Real duracion{"duracion"};
  static constexpr H::Text version{"version"};
  static constexpr H::Real Fp{"Fp"};
  static constexpr H::Text avisoProcesado{"avisoProcesado"};
  static constexpr H::Related<Documento> documentos{"documentos"};
  // ahorroEnergetico × preciokWh; none while either figure is missing (a refused sheet).
  static constexpr H::Computed<core::Value> ahorroEconomico{"ahorroEconomico"};
  static constexpr H::Computed<double> G{"G"};

  // Envelope reform over 25 per cent (RES010 and the classes built on it).
  static constexpr H::Real K_casoBase{"K_casoBase"};
  static constexpr H::Real K_cM{"K_cM"};
  static constexpr H::Text K_casoBase_justificacion{"K_casoBase_justificacion"};
  static constexpr H::Text K_cM_justificacion{"K_cM_justificacion"};
  // Both envelope-reform families: RES010's is the base project's envelope, RES020's the counted
  // area of the improved project.
  static constexpr H::Real superficieEnvolvente{"superficieEnvolvente"};
  // Envelope reform up to 25 per cent (RES020 and the classes built on it).
  static constexpr H::Real u_casoBase{"u_casoBase"};
  static constexpr H::Real u_cM{"u_cM"};
  static constexpr H::Text u_casoBase_justificacion{"u_casoBase_justificacion"};
  static constexpr H::Text u_cM_justificacion{"u_cM_justificacion"};
  // Deep renovation (RES080, TER080).
  static constexpr H::Real enFinalAntesActuacion{"enFinalAntesActuacion"};
  static constexpr H::Real enFinalDespuesActuacion{"enFinalDespuesActuacion"};
  // Solar thermal (RES030).
  static constexpr H::Real e_st_nueva{"e_st_nueva"};
  static constexpr H::Real e_st_anterior{"e_st_anterior"};
  // Heat pump (RES060, TER100).
  static constexpr H::Real demandaCalefaccion{"demandaCalefaccion"};
  static constexpr H::Real demandaACS{"demandaACS"};
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::Real rendimientoCaldera{"rendimientoCaldera"};
  static constexpr H::Real sCOPbdc{"sCOPbdc"};
  static constexpr H::Real sCOPdhw{"sCOPdhw"};
  // Window renewal (RES070 and the classes built on it): one row per replaced opening.
  static constexpr H::Related<Ficha_Res070_Hueco> huecos{"huecos"};
  // LED lighting (TER030).
  static constexpr H::Real potencia_nueva{"potencia_nueva"};
  static constexpr H::Real potencia_anterior{"potencia_anterior"};
  static constexpr H::Choice<Actividad> actividad{"actividad"};
  static constexpr H::Computed<std::int64_t> tiempo_utilizacion{"tiempo_utilizacion"};

  explicit Ficha(orm::Init init);
  static void schema(orm::ClassBuilder& b);

  // The catalogue row of the sheet's own class; null for the bare sheet class.
  const CatalogoFicha* catalogo() const { return cls().entry<CatalogoFicha>(); }
  // Adds one complete set of the sheet's documents behind those it holds.
  void getDocumentacion();
  // Fills the sheet's inputs from its action's set; the bare sheet class computes nothing.
  void get_parametros_calculo();
  // The data the sheet sends to the savings-certificate server. InternalError for the bare class.
  core::Value get_dict_datos() const;
  // The degree-hour coefficient of the HE1 zone of the action's base project. UserDataError when
  // the sheet has no action, set or project, or the zone is not one of the project's zones.
  double coeficienteG() const;
  // Keeps the server's figures for the sheet, which is then accepted.
  void guardarRespuesta(double precioCAEkWh, double ahorro);
  // Keeps the server's refusal: the sheet holds no figures.
  void guardarRechazo();
  // Keeps that the sheet has no answer of the server (it never reached it, or the reply was a
  // failure): no figures, and "Sin enviar".
  void guardarSinEnviar();

  // Hours of use of the LED sheet's activity.
  std::int64_t tiempoUtilizacion() const;

  // The action's set and its base project; UserDataError naming what is missing.
  model::ConjuntoMedidaMejora& conjunto() const;
  model::Proyecto& proyecto() const;

 private:
  std::optional<double> ahorroEconomicoCalculado() const;
};

// The eighteen official sheet classes, in the module's declaration order.
ORM_CLASS(Ficha_Res010_envolvente_reformaMas25, Ficha);
ORM_CLASS(Ficha_Res011_envolvente_reformaMas25, Ficha);
ORM_CLASS(Ficha_Res020_envolvente_reformaMenos25, Ficha);
ORM_CLASS(Ficha_Res021_envolvente_reformaMenos25, Ficha);
ORM_CLASS(Ficha_Res080_envolvente_rehabilitacionProfunda, Ficha);
ORM_CLASS(Ficha_Res030_instalacion_solarTermica, Ficha);
ORM_CLASS(Ficha_Res060_instalacion_bombaDeCalor, Ficha);
ORM_CLASS(Ficha_Res070_envolvente_renovacionHuecos, Ficha);
ORM_CLASS(Ficha_Res071_envolvente_renovacionHuecos, Ficha);
ORM_CLASS(Ficha_Ter030_instalacion_luminariasLED, Ficha);
ORM_CLASS(Ficha_Ter010_envolvente_reformaMas25, Ficha);
ORM_CLASS(Ficha_Ter011_envolvente_reformaMas25, Ficha);
ORM_CLASS(Ficha_Ter020_envolvente_reformaMenos25, Ficha);
ORM_CLASS(Ficha_Ter021_envolvente_reformaMenos25, Ficha);
ORM_CLASS(Ficha_Ter060_envolvente_renovacionHuecos, Ficha);
ORM_CLASS(Ficha_Ter061_envolvente_renovacionHuecos, Ficha);
ORM_CLASS(Ficha_Ter080_envolvente_rehabilitacionProfunda, Ficha);
ORM_CLASS(Ficha_Ter100_instalacion_bombaDeCalor, Ficha);

// One document a sheet requires.
class Documento : public orm::Record<Documento> {
  ORM_SCHEMA(Documento)

 public:
  using H = orm::Of<Documento>;
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Text tipo{"tipo"};
  static constexpr H::Bool seGenera{"seGenera"};
  static constexpr H::Bool seModifica{"seModifica"};
  static constexpr H::Link<Ficha> ficha{"ficha"};

  // Built empty; a named value is a core::TypeError.
  explicit Documento(orm::Init init);
  static void schema(orm::ClassBuilder& b);
};

// One opening of the base project whose same-named opening in the improved project has another
// transmittance: a row of a window-renewal sheet.
class Ficha_Res070_Hueco : public orm::Record<Ficha_Res070_Hueco> {
  ORM_SCHEMA(Ficha_Res070_Hueco)

 public:
  using H = orm::Of<Ficha_Res070_Hueco>;
  static constexpr H::Link<Ficha> ficha{"ficha"};
  static constexpr H::Real UhuecoExistente{"UhuecoExistente"};
  static constexpr H::Real UhuecoMejorado{"UhuecoMejorado"};
  static constexpr H::Real superficie{"superficie"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // The three values, each rounded to two decimals.
  core::Value get_dict_datos() const;
};

// The number rounded to that many decimals from its exact double, halves away from zero.
double redondea(double x, int decimales);

// The catalogue of the official sheet classes: class, code, name and duration, in declaration order.
struct FilaCatalogo {
  const orm::ClassInfo* (*clase)();
  const CatalogoFicha* catalogo;
};
std::span<const FilaCatalogo> catalogoDeFichas();

}  // namespace caes
