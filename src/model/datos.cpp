// Schemas of the project's data records, the completion of energy prices and the fuel price table.
#include "model/datos.hpp"

#include <array>

#include "model/declarations.hpp"
#include "model/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;

// Each value of PreciosEnergia with its fuel key (null for the two economic rates) and its default.
struct ValorPrecio {
  // The address of a static constexpr handle in PreciosEnergiaCampos, so it stays valid for the
  // whole run and can sit in a constexpr table.
  const orm::Real* field;
  // A null key keeps the row out of diccPreciosCombustibles, while completarPreciosEnergia still
  // fills its value.
  const char* combustible;
  // A pointer to member rather than a number: the default is read from whichever
  // PreciosEnergiaPorDefecto the caller passes, so a caller's own defaults take effect.
  double PreciosEnergiaPorDefecto::*porDefecto;
};
// Both completarPreciosEnergia and diccPreciosCombustibles walk this table, so a price added to
// the record needs a row here to be completed and listed. The size must match the rows: an
// eleventh row does not compile, but a larger size with no row added leaves a null field pointer,
// which both loops dereference.
constexpr std::array<ValorPrecio, 10> kValoresPrecios{{
    {&PreciosEnergiaCampos::precioGasNatural, "Gas Natural", &PreciosEnergiaPorDefecto::precioGasNaturalPorDefecto},
    {&PreciosEnergiaCampos::precioGasoleo, "Gasóleo-C", &PreciosEnergiaPorDefecto::precioGasoleoPorDefecto},
    {&PreciosEnergiaCampos::precioElectricidad, "Electricidad",
     &PreciosEnergiaPorDefecto::precioElectricidadPorDefecto},
    {&PreciosEnergiaCampos::precioGLP, "GLP", &PreciosEnergiaPorDefecto::precioGLPPorDefecto},
    {&PreciosEnergiaCampos::precioCarbon, "Carbón", &PreciosEnergiaPorDefecto::precioCarbonPorDefecto},
    {&PreciosEnergiaCampos::precioBiocarburante, "Biocarburante",
     &PreciosEnergiaPorDefecto::precioBiocarburantePorDefecto},
    {&PreciosEnergiaCampos::precioBiomasaNoDensificada, "Biomasa/Renovable",
     &PreciosEnergiaPorDefecto::precioBiomasaNoDensificadaPorDefecto},
    {&PreciosEnergiaCampos::precioBiomasaDensificada, "BiomasaDens",
     &PreciosEnergiaPorDefecto::precioBiomasaDensificadaPorDefecto},
    {&PreciosEnergiaCampos::incrementoPrecioEnergia, nullptr,
     &PreciosEnergiaPorDefecto::incrementoPrecioEnergiaPorDefecto},
    {&PreciosEnergiaCampos::tipoInteres, nullptr, &PreciosEnergiaPorDefecto::tipoInteresPorDefecto},
}};

// The certifier's fields under the keys of a project description.
struct ClaveCertificador {
  // The key is part of the exported description and need not resemble the field's name: empresa
  // goes out as "razonSocialTecnico".
  const char* clave;
  // Held as the general Handle because the rows mix plain texts with a text choice, provincia.
  const orm::Handle* campo;
};
// The only source of getDiccParaJson's entries: a certifier field without a row here is missing
// from the description. The link to the project has no row. As with the prices, a size above the
// number of rows would leave null pointers that the loop dereferences.
constexpr std::array<ClaveCertificador, 11> kClavesCertificador{{
    {"nombreYApellidosTecnico", &DatosCertificadorCampos::nombre},
    {"nifTecnico", &DatosCertificadorCampos::nif},
    {"razonSocialTecnico", &DatosCertificadorCampos::empresa},
    {"cifTecnico", &DatosCertificadorCampos::cif},
    {"direccionTecnico", &DatosCertificadorCampos::direccion},
    {"provinciaTecnico", &DatosCertificadorCampos::provincia},
    {"localidadTecnico", &DatosCertificadorCampos::localidad},
    {"codigoPostalTecnico", &DatosCertificadorCampos::codigoPostal},
    {"telefonoTecnico", &DatosCertificadorCampos::telefono},
    {"emailTecnico", &DatosCertificadorCampos::email},
    {"titulacionTecnico", &DatosCertificadorCampos::titulacion},
}};

// The blower-door values must be decimal numbers once the test is ticked.
Messages numeroSiHayEnsayo(const Model& generales, const orm::Handle& campo) {
  // The test looks at the type and not the amount: the default 0.0 passes with the box ticked,
  // while a text gets the message. With the box unticked the value is not looked at here.
  if (generales.value(DatosGeneralesCampos::blowerDoorTestCheck).truthy() && !generales.value(campo).isReal())
    return {"El campo debe ser flotante"};
  // An empty list of messages means the value is accepted.
  return {};
}

// The picture and the site plan are compulsory only when the check asks for them.
Messages obligatorioSiSePide(const Model& generales, const Kwargs& kw, const orm::Handle& campo) {
  // The request is looked up under the field's own name, so imagen = "required" makes the picture
  // compulsory and leaves the site plan optional. The pointer is null when the validation was not
  // given that name.
  const Value* obligatorio = findKwarg(kw, campo.name());
  Value v = generales.value(campo);
  // Null, an empty text and an empty byte string count as nothing given. Each type test stands
  // before its accessor, so text() and bytesData() are reached only for a value of that type.
  bool vacio = v.isNull() || (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty());
  // The pointer is tested before it is read. Only the text "required" makes the field compulsory;
  // any other value under that name leaves it optional.
  if (obligatorio && *obligatorio == Value("required") && vacio) return {"El campo es obligatorio"};
  // Reached when nothing was asked for or the field has content; the content itself is not
  // examined here.
  return {};
}

// The host's province names, taken once when the class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

// Postcodes are five characters; the limit is a whole number so that the length check applies.
constexpr int kLongitudCodigoPostal = 5;

}  // namespace

// No value has a default or is required here, on purpose of the null state: null is what
// completarPreciosEnergia recognises as not given. A default of 0.0 in one of these fields would
// make it skip that field.
void PreciosEnergia::schema(ClassBuilder& b) {
  // The computed member casts the model to PreciosEnergia, which holds because this schema belongs
  // to that class alone.
  b.registry()
      .link(PreciosEnergiaCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::preciosEnergia})
      .field(PreciosEnergiaCampos::precioGasNatural, FloatField{.verbose_name = "Precio Gas natural €/kWh"})
      .field(PreciosEnergiaCampos::precioGasoleo, FloatField{.verbose_name = "Precio Gasóleo €/kWh"})
      .field(PreciosEnergiaCampos::precioElectricidad, FloatField{.verbose_name = "Precio Electricidad €/kWh"})
      .field(PreciosEnergiaCampos::precioGLP, FloatField{.verbose_name = "Precio GLP €/kWh"})
      .field(PreciosEnergiaCampos::precioCarbon, FloatField{.verbose_name = "Precio Carbón €/kWh"})
      .field(PreciosEnergiaCampos::precioBiocarburante, FloatField{.verbose_name = "Precio Biocarburante €/kWh"})
      .field(PreciosEnergiaCampos::precioBiomasaNoDensificada,
             FloatField{.verbose_name = "Precio Biomasa no densificada €/kWh"})
      .field(PreciosEnergiaCampos::precioBiomasaDensificada,
             FloatField{.verbose_name = "Precio Biomasa densificada (pelets) €/kWh"})
      .field(PreciosEnergiaCampos::incrementoPrecioEnergia,
             FloatField{.verbose_name = "Incremento precio energía (tanto por uno)"})
      .field(PreciosEnergiaCampos::tipoInteres, FloatField{.verbose_name = "Tipo de interés (tanto por uno)"})
      .operations({"completarPreciosEnergia"})
      .computed(PreciosEnergiaCampos::diccPreciosCombustibles,
                [](const Model& m) { return static_cast<const PreciosEnergia&>(m).diccPreciosCombustibles(); });
}

// Works through the price table and tests for null only, so a price of 0.0 counts as given. With
// the standard defaults, a record with precioGLP = 0.0 and precioGasoleo null ends with 0.0 and
// 0.09. Calling it again changes nothing, since no null is left.
void PreciosEnergia::completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto) {
  for (const ValorPrecio& v : kValoresPrecios)
    if (value(*v.field).isNull()) set(*v.field, porDefecto.*v.porDefecto);
}

// Built anew at each call from the values held at that moment, so a dictionary taken before
// completarPreciosEnergia does not show the completed prices.
Value PreciosEnergia::diccPreciosCombustibles() const {
  Value dicc = Value::makeDict();
  // The two economic rates have no fuel key and are passed over, which leaves eight entries. An
  // unset price still gets its key, with null as its value; after completion with the standard
  // defaults "Electricidad" gives 0.18 if it was unset.
  for (const ValorPrecio& v : kValoresPrecios)
    if (v.combustible) dicc.dict().set(v.combustible, value(*v.field));
  return dicc;
}

// provincias() is called while the chain is being built, so the host's location data must be
// available before this class is declared. A field added here also needs a row in
// kClavesCertificador if it is to appear in the project description.
void DatosCertificador::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::listaAtributosObligatorios, Value::makeList())
      .link(DatosCertificadorCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosCertificador})
      .field(DatosCertificadorCampos::nombre,
             CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosCertificadorCampos::nif, CharField{.verbose_name = "NIF del técnico certificador", .required = true})
      .field(DatosCertificadorCampos::empresa, CharField{.verbose_name = "Razón social", .required = true})
      .field(DatosCertificadorCampos::cif, CharField{.verbose_name = "CIF de la empresa", .required = true})
      .field(DatosCertificadorCampos::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosCertificadorCampos::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field(DatosCertificadorCampos::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosCertificadorCampos::codigoPostal,
             CharField{.verbose_name = "Código Postal", .max_length = kLongitudCodigoPostal, .required = true})
      .field(DatosCertificadorCampos::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosCertificadorCampos::email, CharField{.verbose_name = "Correo electrónico", .required = true})
      .field(DatosCertificadorCampos::titulacion,
             CharField{.verbose_name = "Titulación habilitante según normativa vigente", .required = true})
      .operations({"getDiccParaJson"});
}

// Pairs each key of kClavesCertificador with the field's current value. It does not validate: a
// required field that is still null goes out as null under its key.
Value DatosCertificador::getDiccParaJson() const {
  Value dicc = Value::makeDict();
  for (const ClaveCertificador& c : kClavesCertificador) dicc.dict().set(c.clave, value(*c.campo));
  // The dictionary is encoded as a whole at the end, so the loop above can store the values just
  // as the record holds them.
  return encoded_dict(dicc);
}

// The choices come from the host's lists, which must therefore be loaded before this class is
// declared.
void DatosGenerales::schema(ClassBuilder& b) {
  // The field `normativaVigente` takes its choices from the host list of the same name.
  const tarvo::Listados& listados = tarvo::host().listados();
  // The picture and the site plan carry no required flag because that depends on each validation:
  // their hooks take the call's named values and pass them to obligatorioSiSePide. The blower-door
  // hooks need only the record, since the tick they depend on is one of its own fields. Both
  // blower-door numbers start at 0.0, which is also their minimum.
  b.registry()
      .link(DatosGeneralesCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosGenerales})
      .field(DatosGeneralesCampos::normativaVigente,
             ChoiceField{.verbose_name = "Normativa vigente en el momento de construcción del edificio",
                         .choices = firstItems(listados.normativaVigente),
                         .required = true})
      .field(DatosGeneralesCampos::masaParticiones, ChoiceField{.verbose_name = "Masa de las particiones internas",
                                                                .choices = firstItems(listados.listadoMasas),
                                                                .required = true})
      .field(DatosGeneralesCampos::blowerDoorTestCheck,
             BooleanField{.val = false, .verbose_name = "Se ha ensayado la estanqueidad del edificio"})
      .field(DatosGeneralesCampos::blowerDoorTestQ50,
             FloatField{.val = 0.0, .verbose_name = "Ensayo Blower door test - q50 (l/s)", .min = 0.0})
      .field(DatosGeneralesCampos::blowerDoorTestN, FloatField{.val = 0.0, .verbose_name = "n", .min = 0.0})
      // The picture and the site plan are held as text.
      .field(DatosGeneralesCampos::imagen, CharField{.verbose_name = "Imagen del edificio"})
      .field(DatosGeneralesCampos::plano, CharField{.verbose_name = "Plano de situación del edificio"})
      .field(DatosGeneralesCampos::anyoConstruccion, CharField{.verbose_name = "Año de construcción", .required = true})
      .field(DatosGeneralesCampos::extrapeninsular,
             BooleanField{.val = false, .verbose_name = "¿Es un emplazamiento situado fuera de la península?"})
      .hook(DatosGeneralesCampos::blowerDoorTestQ50,
            [](const Model& m) { return numeroSiHayEnsayo(m, DatosGeneralesCampos::blowerDoorTestQ50); })
      .hook(DatosGeneralesCampos::blowerDoorTestN,
            [](const Model& m) { return numeroSiHayEnsayo(m, DatosGeneralesCampos::blowerDoorTestN); })
      .hook(DatosGeneralesCampos::imagen,
            [](const Model& m, const Kwargs& kw) { return obligatorioSiSePide(m, kw, DatosGeneralesCampos::imagen); })
      .hook(DatosGeneralesCampos::plano,
            [](const Model& m, const Kwargs& kw) { return obligatorioSiSePide(m, kw, DatosGeneralesCampos::plano); });
}

// The province is the one field without the required flag; the other six have it. The postcode
// shares its limit with the certifier's, so a text of six characters is too long in both.
void DatosCliente::schema(ClassBuilder& b) {
  b.registry()
      .link(DatosClienteCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosCliente})
      .field(DatosClienteCampos::provincia, ChoiceField{.verbose_name = "Provincia", .choices = provincias()})
      .field(DatosClienteCampos::nombre,
             CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosClienteCampos::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosClienteCampos::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosClienteCampos::email, CharField{.verbose_name = "Email", .required = true})
      .field(DatosClienteCampos::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosClienteCampos::codigoPostal,
             CharField{.verbose_name = "Código postal", .max_length = kLongitudCodigoPostal, .required = true});
}

// No field here is required, so a report record can be stored before anything is filled in. The
// texts start empty and not null.
void DatosInforme::schema(ClassBuilder& b) {
  // The dates default to null: an empty text is not a date and would fail the date check although
  // neither date is required.
  b.registry()
      .link(DatosInformeCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosInforme})
      .field(DatosInformeCampos::fechaInforme, DateField{.verbose_name = "Fecha de impresión del informe"})
      .field(DatosInformeCampos::fechaVisita, DateField{.verbose_name = "Fecha de de la visita"})
      .field(DatosInformeCampos::conjunto1SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 1"})
      .field(DatosInformeCampos::conjunto2SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 2"})
      .field(DatosInformeCampos::conjunto3SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 3"})
      .field(DatosInformeCampos::comentarios, CharField{.val = "", .verbose_name = "Comentarios"})
      .field(DatosInformeCampos::documentacion, CharField{.val = "", .verbose_name = "Documentación"});
}

// Works on the named values alone, before any record exists, so that InformacionExtraMix can call
// it while preparing the arguments of its base. An exception here therefore stops the construction
// before the base is built.
std::pair<Value, Value> argumentosInformacionExtra(const Kwargs& kw) {
  // A pointer tells a name that was not given from one given as null: the latter is accepted,
  // because only the pointer is tested below. It points into kw, which outlives this call.
  const Value* nombre = nullptr;
  Value informacion = "";
  // The whole list is read, so an unknown name is refused wherever it stands.
  for (const auto& [name, v] : kw) {
    if (name == InformacionExtraCampos::nombre.name())
      nombre = &v;
    else if (name == InformacionExtraCampos::informacion.name())
      informacion = v;
    else
      throw core::TypeError("InformacionExtra is constructed from nombre and informacion only; got '" + name + "'");
  }
  // Tested after the loop, so when an unknown name is present and nombre is absent, the unknown
  // name is the one reported.
  if (!nombre) throw core::TypeError("InformacionExtra is constructed with a nombre");
  // kw is const, so nombre has to be copied; informacion is a local value and can be moved.
  return {*nombre, std::move(informacion)};
}

// The link is a ForeignKey, unlike the OneToOneField of the other records here, so one project can
// have several pieces of extra information.
void InformacionExtra::schema(ClassBuilder& b) {
  b.registry().link(InformacionExtraCampos::proyecto,
                    ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::informacionExtra});
  // Added as attributes because the constructor sets both on the record; informacion may hold a
  // value of any type.
  b.attribute(InformacionExtraCampos::nombre).attribute(InformacionExtraCampos::informacion);
}

// Each class names "Proyecto" as the target of its link by text, and the load sequence calls
// declareProyecto before this function.
void declareDatosProyecto(Module& m) {
  m.declare<PreciosEnergia>();
  m.declare<DatosCertificador>();
  m.declare<DatosGenerales>();
}

// Kept apart from declareDatosProyecto because the load sequence calls the two as separate steps,
// this one last.
void declareDatosClienteInforme(Module& m) {
  m.declare<DatosCliente>();
  m.declare<DatosInforme>();
  m.declare<InformacionExtra>();
}

}  // namespace model
