// Animator parameter names shared by the animator fan-out and the skills.
#pragma once

// Compile-time texts for the animator parameters, so the code that sets a parameter and the code
// that reads it share one spelling.
struct AnimationKey {
    static constexpr const char* SPEED = "Speed";
    static constexpr const char* DIR_Y = "DirY";
    static constexpr const char* ATTACK_SPEED = "AttackSpeed";
    static constexpr const char* JUMPING = "Jumping";
    static constexpr const char* GROUNDED = "Grounded";
    static constexpr const char* CASTING = "Casting";
    static constexpr const char* SKILL_ID = "SkillId";
    static constexpr const char* DEAD = "Dead";
    static constexpr const char* DEAD_ID = "DeadId";
    static constexpr const char* WIN = "Win";
    // The text has a single n; callers reach the parameter by exactly this string.
    static constexpr const char* STUN = "Stuning";
};
