#pragma once
// The game's synthesised sounds, added to every asset registry by name. Each clip is made
// on its first lookup.
//
//   shots      ShotPistol 0.4 s, ShotRifle 0.5 s, ShotShotgun 0.8 s, ShotSniper 1.2 s,
//              ShotSilenced 0.25 s, ShotEnemy 0.5 s
//   steps      StepDirt, StepWood, StepMetal, StepStone, StepWater and a second of each
//              (StepDirt2 ...), StepProne, StepClimb (0.2-0.45 s), Land 0.3 s
//   landings   LandDirt, LandWood, LandMetal, LandStone, LandWater (0.35-0.7 s)
//   player     PainLittle, PainBig, PainDrown, Die, DieDrown, Gasp, CatchBreath, Jump,
//              BulletTimeEnter, BulletTimeExit (0.3-1.4 s)
//   interface  Click 0.05 s, Beep 0.2 s, BeepHigh 0.2 s
//   weapons    Reload 1.2 s, EmptyClick 0.1 s, Impact 0.2 s; each shop gun's own report,
//              "Shot" + family + series ("ShotMP5", "ShotAK47Pro", "ShotM4Ultra",
//              "ShotXM1014Golden", "ShotSniperRifle", 0.35-1.7 s); ReloadRifle 1.4 s,
//              ReloadPistol 1 s, ReloadSniper 2.2 s, ShellInsert 0.3 s, ShotgunPump 0.6 s,
//              WeaponReady 0.4 s, KnifeReady 0.5 s, KnifeSwing 0.3 s, SightsUp and
//              SightsDown 0.2 s, WeaponChange 0.35 s
//   world      Blast 2 s, Pickup 0.35 s, Coin 0.5 s, Hurt 0.4 s
//   jingles    Win 1.6 s, Lose 2 s, the head-shot rewards Reward1, Reward2, Reward3 0.6 s
//   music      MusicMenu 8 s and MusicBattle 6.4 s, both seamless loops

namespace strike {

class AssetRegistry;

void AddGameSounds(AssetRegistry& assets);

}  // namespace strike
