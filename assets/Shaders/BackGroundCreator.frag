// The Creator's star field: the stars swirl a little around the player, more for the nearer field.
uniform sampler2D texture1;
uniform vec2 bodyPosition;
uniform float bodyInfluence;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    // The player's place turns the field slowly, as if the sky leaned towards them.
    float angle = (bodyPosition.x - bodyPosition.y) * bodyInfluence;
    vec2 centre = vec2(0.5, 0.5);
    vec2 d = uv - centre;
    float bend = angle * (1.0 - length(d));
    vec2 turned = vec2(d.x * cos(bend) - d.y * sin(bend), d.x * sin(bend) + d.y * cos(bend));
    gl_FragColor = texture2D(texture1, fract(turned + centre)) * gl_Color;
}
