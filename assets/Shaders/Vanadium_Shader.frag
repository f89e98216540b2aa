// The Vanadium slash: the sprite's shape filled with a fiery picture scrolling through it, and a
// flicker that follows the slash as it flies.
uniform sampler2D texture;
uniform sampler2D replacementTexture;
uniform float time;
uniform vec2 bodyPosition;

void main()
{
    vec4 shape = texture2D(texture, gl_TexCoord[0].xy);
    vec2 flow = gl_TexCoord[0].xy + vec2(time * 0.2, sin(time + bodyPosition.x * 0.1) * 0.05);
    vec4 fire = texture2D(replacementTexture, fract(flow));
    float flicker = 0.85 + 0.15 * sin(time * 6.0 + bodyPosition.y);
    gl_FragColor = vec4(mix(shape.rgb, fire.rgb, 0.6) * flicker, shape.a) * gl_Color;
}
