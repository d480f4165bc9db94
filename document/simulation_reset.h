// "Reiniciar": the simulation back to its start without touching what the user set.
#pragma once

class CDataModel;

// Every contact of the circuit (and of the macros inside it) goes low, every pulse
// generator back to its start (low, its count at 0) and every encoder's number to 0. Data
// bits and decoder numbers stay: they are what the user set, and they are stored.
void ResetSimulation(CDataModel& circuit);
