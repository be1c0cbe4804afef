#pragma once
// How many entries each painted list holds; the defaults are the row counts of the shipped data tables.
struct SpriteCounts {
    int supplyItems = 5;
    int saleProducts = 15;
    int funds = 6;
    int exchanges = 7;
    int recycleKinds = 3;
    int tiles = 4;
    int tableStyles = 4;
};
