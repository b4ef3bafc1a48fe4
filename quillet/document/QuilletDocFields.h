// Helpers over the vehicle document's fields, for the document's own
// sources: one list of all fields in the document's order, and setters that
// take values in the base unit.
#pragma once

#include <type_traits>

#include "common/FieldChecks.h"
#include "quillet/document/QuilletDoc.h"

namespace quillet {

// Calls visit(fromField, toField) for every specification field of the two
// documents, in the document's order (the power table is no field).
template <class Visit>
void VisitFieldPairs(const CQuilletDoc& from, CQuilletDoc& to, Visit&& visit) {
    visit(from.vehicleType, to.vehicleType);
    visit(from.vehicleClass, to.vehicleClass);
    visit(from.weight, to.weight);
    visit(from.wheelbase, to.wheelbase);
    visit(from.driveType, to.driveType);
    visit(from.drivingWeight, to.drivingWeight);
    visit(from.frontalArea, to.frontalArea);
    visit(from.dragCoefficient, to.dragCoefficient);
    visit(from.engineType, to.engineType);
    visit(from.engineClass, to.engineClass);
    visit(from.displacement, to.displacement);
    visit(from.rocketThrust, to.rocketThrust);
    visit(from.rocketWeight, to.rocketWeight);
    visit(from.transmissionType, to.transmissionType);
    visit(from.shiftType, to.shiftType);
    visit(from.gearCount, to.gearCount);
    visit(from.couplingType, to.couplingType);
    visit(from.converterStall, to.converterStall);
    visit(from.converterMultiplier, to.converterMultiplier);
    visit(from.converterSlippage, to.converterSlippage);
    for (int k = 0; k < kGearFieldCount; ++k) visit(from.gearRatio[k], to.gearRatio[k]);
    visit(from.rearAxleRatio, to.rearAxleRatio);
    visit(from.primaryRatio, to.primaryRatio);
    visit(from.tireType, to.tireType);
    visit(from.wheelWidth, to.wheelWidth);
    visit(from.tractionCoefficient, to.tractionCoefficient);
    visit(from.tireGrowth, to.tireGrowth);
    visit(from.tireDiameter, to.tireDiameter);
    visit(from.drivingStyle, to.drivingStyle);
    visit(from.redline, to.redline);
    visit(from.shiftTime, to.shiftTime);
    visit(from.rollout, to.rollout);
    visit(from.launchRpm, to.launchRpm);
    for (int k = 0; k < kShiftFieldCount; ++k) visit(from.shiftRpm[k], to.shiftRpm[k]);
    visit(from.weather, to.weather);
    visit(from.barometer, to.barometer);
    visit(from.humidity, to.humidity);
    visit(from.elevation, to.elevation);
    visit(from.wind, to.wind);
    visit(from.temperature, to.temperature);
    visit(from.notes, to.notes);
}

// Calls visit(field) for every field of `doc`, in the document's order; the
// fields are const when the document is.
template <class Doc, class Visit>
void VisitFields(Doc& doc, Visit&& visit) {
    // The pair walk over one document; only the fields of `doc` are handed on.
    VisitFieldPairs(doc, const_cast<CQuilletDoc&>(doc), [&visit](const auto&, auto& field) {
        if constexpr (std::is_const<Doc>::value) {
            visit(static_cast<const std::remove_reference_t<decltype(field)>&>(field));
        } else {
            visit(field);
        }
    });
}

// Stores a value given in the field's base unit (a value of the preset
// tables, which must lie within the limits).
inline void SetBaseValue(CFloatPtSpec& field, float value) { field.SetValueInUnit(value, true); }

inline void SetBaseValue(CTemperatureSpec& field, float value) {
    field.ToFahrenheit();
    field.SetValue(value);
}

}  // namespace quillet
