#pragma once
// Registers the brawler fight form's components and records.
void RegisterBrawlerTypes();
