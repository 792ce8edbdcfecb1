#pragma once
// Each game area registers its component types by the names data uses.

void RegisterCoreTypes();
void RegisterFlowTypes();
void RegisterRenderTypes();
void RegisterPhysicsTypes();
void RegisterMediaTypes();
void RegisterUiTypes();
void RegisterPlayerTypes();
void RegisterControlTypes();
void RegisterCombatTypes();
void RegisterEnemyTypes();
void RegisterBossTypes();
void RegisterLevelObjectTypes();
void RegisterLevelTypes();
void RegisterTrapTypes();
void RegisterServiceTypes();
void RegisterWaveTypes();
void RegisterMenuTypes();
void RegisterShopTypes();
void RegisterStoryTypes();
